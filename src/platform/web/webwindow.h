#pragma once

#include "windowdriver.h"

#include <string>
#include <vector>

// The window of the web driver: the page's #form box, which holds its controls' elements.
class WebWindow : public WindowDriver
{
public:
    explicit WebWindow(const WindowLayout &layout);

    std::unique_ptr<ButtonDriver> createButton(const ButtonLayout &layout,
                                               ButtonEvents &events) override;
    std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaLayout &layout,
                                                     Picture &picture) override;
    // Shows the controls' elements, hidden until now.
    void show() override;
    // Ends the program, as closing its window does on the desktop.
    void close() override;
    ClientSize clientSize() const override;

private:
    std::vector<std::string> m_elements; // the controls', by id
    std::string m_focus; // the button of tab order 0
};
