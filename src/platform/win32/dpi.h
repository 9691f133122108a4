#pragma once

#include <windows.h>

// The stored layout is in 96-DPI units; on a monitor of another DPI each unit is dpi / 96 device
// pixels. The program declares itself per-monitor aware, so Windows leaves the scaling to it
// rather than stretching its window as a bitmap. The calls that exist only on newer Windows are
// looked up, with what Windows 7 has in their place.
namespace Dpi {

inline constexpr int standard = 96;

// The DPI of the monitor the window is on; the system's DPI where Windows cannot say.
int ofWindow(HWND window);

inline int toDevice(int units, int dpi)
{
    return MulDiv(units, dpi, standard);
}

inline int toUnits(int pixels, int dpi)
{
    return MulDiv(pixels, standard, dpi);
}

// A rectangle of units in device pixels, each edge at its own rounded place, so that
// neighbouring rectangles never overlap or part.
inline RECT toDevice(int left, int top, int width, int height, int dpi)
{
    return { toDevice(left, dpi), toDevice(top, dpi), toDevice(left + width, dpi),
             toDevice(top + height, dpi) };
}

// The window's client area in units at dpi; empty if it has none.
SIZE clientUnits(HWND window, int dpi);

// The frame of a window whose client area is clientWidth x clientHeight units, at dpi.
RECT frameFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

// The font of message boxes and dialogs, which controls use on Windows, at dpi.
HFONT createMessageFont(int dpi);

} // namespace Dpi
