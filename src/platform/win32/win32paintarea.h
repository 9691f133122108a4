#pragma once

#include "controllayouts.h"
#include "paintareadriver.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class Picture;
class Win32ControlParent;

// A paint area of the Win32 driver: a rectangle of its window's client area, painted from the
// picture in the window's WM_PAINT, each unit a block of device pixels at the window's DPI,
// scaled without blending.
class Win32PaintArea : public PaintAreaDriver
{
public:
    Win32PaintArea(Win32ControlParent &window, const PaintAreaLayout &layout,
                   const Picture &picture);
    ~Win32PaintArea() override;

    const std::string &accessibleName() const { return m_layout.accessibleName; }
    const std::string &accessibleDescription() const { return m_layout.accessibleDescription; }
    // Its bounds in device pixels of the window's client area.
    RECT onScreen() const;
    // Draws the picture over the window's background; called inside the window's WM_PAINT.
    void paint(HDC dc);

    SurfaceCanvas::PixelFormat pixelFormat() const override
    {
        return SurfaceCanvas::PixelFormat::Argb32;
    }
    // A device context of the window can be had.
    bool canDraw() const override;
    void setBounds(const Bounds &bounds) override;
    void pictureChanged() noexcept override { invalidate(); }

private:
    void invalidate();

    Win32ControlParent &m_window;
    PaintAreaLayout m_layout;
    const Picture &m_picture;
    std::vector<std::uint32_t> m_shown; // the picture over the window's background, as painted
};
