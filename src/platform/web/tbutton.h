#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayout.h"
#include "tobject.h"

#include <emscripten/html5.h>

#include <string>

// A push button, a real <button> of the page, its id the button's name. The browser clicks it
// for a mouse click and for Space or Enter while it has the focus; each click runs OnClick as an
// event of its form's (runControlEvent): what it drew is presented when it ends, and an error
// escaping it goes to the form from here, so it never unwinds into the browser.
class TButton : public TObject
{
public:
    TButton(ControlHost &host, std::string name);
    ~TButton() override;

    TNotifyEvent OnClick;

    // Runs OnClick, as a click does.
    void click();

    const std::string &name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void applyStoredProperty(const StoredProperty &property);

private:
    static EM_BOOL clicked(int eventType, const EmscriptenMouseEvent *event, void *button);

    ControlHost &m_host;
    std::string m_name;
    std::string m_selector;
    int m_width = 0;
    int m_height = 0;
};
