#pragma once

#include "buttondriver.h"
#include "controllayouts.h"
#include "paintareadriver.h"

#include <memory>

class Picture;

// A top-level window as its platform makes it, from a WindowLayout: a sizeable frame with the
// usual title-bar buttons, laid out in 96-DPI units at the scale of its screen, hidden until
// show(). Its controls are made on it, and go before it does.
class WindowDriver
{
public:
    virtual ~WindowDriver() = default;

    virtual std::unique_ptr<ButtonDriver> createButton(const ButtonLayout &layout,
                                                       ButtonEvents &events)
        = 0;
    virtual std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaLayout &layout,
                                                             Picture &picture)
        = 0;

    // Shows the window, the button of tab order 0 focused.
    virtual void show() = 0;
    // Closes it, as its close button does.
    virtual void close() = 0;
    // Its client area now, in 96-DPI units.
    virtual ClientSize clientSize() const = 0;
};
