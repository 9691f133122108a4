#pragma once

#include <windows.h>

class Win32Button;
class Win32PaintArea;

// What a control of the Win32 driver has of the window it is made on: its handle, null once it
// has gone, the DPI it is laid out at, and a word when the control goes.
class Win32ControlParent
{
public:
    virtual HWND handle() const = 0;
    virtual int dpi() const = 0;
    virtual void forget(const Win32Button *button) noexcept = 0;
    virtual void forget(const Win32PaintArea *paintArea) noexcept = 0;

protected:
    ~Win32ControlParent() = default;
};
