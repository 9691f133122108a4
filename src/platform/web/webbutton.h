#pragma once

#include "buttondriver.h"
#include "controllayouts.h"

#include <emscripten/html5.h>

#include <string>

// A button of the web driver: a <button> of the page, its id the button's name. The browser
// clicks it for a mouse click, a tap, and Space or Enter while it has the focus.
class WebButton : public ButtonDriver
{
public:
    WebButton(const ButtonLayout &layout, ButtonEvents &events);
    ~WebButton() override;

private:
    static EM_BOOL clicked(int eventType, const EmscriptenMouseEvent *event, void *button);

    ButtonEvents &m_events;
    std::string m_selector;
};
