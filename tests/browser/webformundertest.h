#pragma once

#include "formundertest.h"
#include "pagedriver.h"

#include <functional>

// The main window in a browser engine, as the scenarios reach it: the page's elements, real
// clicks and keys through the engine's own protocol, the window resized by its grip, and the
// canvas over the window's background as the page shows it. Every error box is answered OK.
class WebFormUnderTest : public FormUnderTest
{
public:
    // activate makes the page's window the active one, as a click into it does, before a key.
    WebFormUnderTest(PageDriver &browser, std::function<void()> activate);

    std::string title() override;
    Bounds client() override { return boundsOf("form"); }
    Bounds boundsOf(const std::string &control) override;
    std::string buttonCaption() override;
    std::string focused() override;
    bool resizeClient(int width, int height) override;
    void press(Press how) override;
    std::vector<std::uint32_t> shownPaintArea() override;
    std::uint32_t shownBackground() override;
    void breakDrawingSurface(bool broken) override;
    std::vector<std::string> boxesAnsweredOk() override;

private:
    std::string evaluated(const QString &expression);

    PageDriver &m_browser;
    std::function<void()> m_activate;
};
