#pragma once

#include "controllayouts.h"

#include <cstdint>
#include <string>
#include <vector>

// The main window as one platform's in-process or page test reaches it: what it shows and what a
// person can do to it, in the client's 96-DPI units (CSS pixels on the web). The scenarios
// (formscenarios.h) are written once over it; Qt offscreen, Win32 under Wine and each browser
// engine give their own. Free of Qt, as the Windows test has none.
class FormUnderTest
{
public:
    using Bounds = ::Bounds; // as the library's layout gives them
    enum class Press { Click, Space, Enter };

    virtual ~FormUnderTest() = default;

    virtual std::string title() = 0;
    virtual Bounds client() = 0; // at (0, 0)
    // A control's place in the client, by its stored name.
    virtual Bounds boundsOf(const std::string &control) = 0;
    virtual std::string buttonCaption() = 0;
    // The stored name of the control with the focus, or empty.
    virtual std::string focused() = 0;
    // Gives the client that size, as a person dragging the frame does; false if it did not take.
    virtual bool resizeClient(int width, int height) = 0;
    // Draw pressed as a person does: a click on it, or a key while it has the focus.
    virtual void press(Press how) = 0;
    // What the window shows of the paint area, 0xRRGGBB row by row, and its background there.
    virtual std::vector<std::uint32_t> shownPaintArea() = 0;
    virtual std::uint32_t shownBackground() = 0;
    // The paint area given no drawing surface, or its surface back.
    virtual void breakDrawingSurface(bool broken) = 0;
    // The error boxes shown since the last call, their lines broken at line feeds; each is
    // answered OK.
    virtual std::vector<std::string> boxesAnsweredOk() = 0;
};
