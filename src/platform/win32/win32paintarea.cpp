#include "win32paintarea.h"

#include "dpi.h"
#include "picture.h"
#include "win32controlparent.h"

Win32PaintArea::Win32PaintArea(Win32ControlParent &window, const PaintAreaLayout &layout,
                               const Picture &picture)
    : m_window(window)
    , m_layout(layout)
    , m_picture(picture)
{
    invalidate();
}

Win32PaintArea::~Win32PaintArea()
{
    m_window.forget(this);
}

RECT Win32PaintArea::onScreen() const
{
    const Bounds &bounds = m_layout.bounds;
    return Dpi::toDevice(bounds.left, bounds.top, bounds.width, bounds.height, m_window.dpi());
}

bool Win32PaintArea::canDraw() const
{
    const HWND window = m_window.handle();
    const HDC dc = window ? GetDC(window) : nullptr;
    if (!dc)
        return false;
    ReleaseDC(window, dc);
    return true;
}

void Win32PaintArea::setBounds(const Bounds &bounds)
{
    invalidate();
    m_layout.bounds = bounds;
    invalidate();
}

void Win32PaintArea::paint(HDC dc)
{
    const int width = m_picture.width(), height = m_picture.height();
    if (width == 0 || height == 0)
        return;
    // Where nothing was ever drawn the window's background shows. Laid over it here rather than
    // blended by GDI: AlphaBlend lives in msimg32.dll, which is no KnownDLL, so a copy planted
    // beside the executable would be loaded in its place.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t background = std::uint32_t(GetRValue(face)) << 16
        | std::uint32_t(GetGValue(face)) << 8 | GetBValue(face);
    const std::uint32_t *bits = m_picture.bits();
    const std::size_t count = std::size_t(width) * std::size_t(height);
    m_shown.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_shown[i] = bits[i] >> 24 ? bits[i] & 0xffffffu : background;
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top-down, like the picture
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // Each unit a block of device pixels, the nearest unit's colour: no blending, so that the
    // picture stays exact at any scale.
    const int dpi = m_window.dpi();
    const Bounds &bounds = m_layout.bounds;
    const RECT area = onScreen();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, area.left, area.top, Dpi::toDevice(bounds.left + width, dpi) - area.left,
                  Dpi::toDevice(bounds.top + height, dpi) - area.top, 0, 0, width, height,
                  m_shown.data(), &format, DIB_RGB_COLORS, SRCCOPY);
    RestoreDC(dc, saved);
}

void Win32PaintArea::invalidate()
{
    const HWND window = m_window.handle();
    if (!window || m_layout.bounds.width <= 0 || m_layout.bounds.height <= 0)
        return;
    const RECT area = onScreen();
    InvalidateRect(window, &area, FALSE);
}
