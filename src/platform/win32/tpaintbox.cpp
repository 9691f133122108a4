#include "tpaintbox.h"

#include "backendcontract.h"
#include "dpi.h"
#include "errors.h"

#include <algorithm>
#include <cstring>

static_assert(BackendContract::PaintArea<TPaintBox>);

TPaintBox::TPaintBox(const HWND &formWindow, const int &formDpi, std::string name,
                     std::string noDeviceContextError)
    : m_formWindow(formWindow)
    , m_formDpi(formDpi)
    , m_name(std::move(name))
    , m_noDeviceContextError(std::move(noDeviceContextError))
    , m_canvas(*this)
{
}

TPaintBox::~TPaintBox()
{
    if (m_picture)
        DeleteObject(m_picture);
}

void TPaintBox::setBounds(int left, int top, int width, int height)
{
    invalidate();
    m_left = left;
    m_top = top;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    invalidate();
}

int TPaintBox::formClientWidth() const
{
    return int(Dpi::clientUnits(m_formWindow, m_formDpi).cx);
}

int TPaintBox::formClientHeight() const
{
    return int(Dpi::clientUnits(m_formWindow, m_formDpi).cy);
}

RECT TPaintBox::onScreen() const
{
    return Dpi::toDevice(m_left, m_top, m_width, m_height, m_formDpi);
}

void TPaintBox::applyStoredProperty(const StoredProperty &property)
{
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry")
        setBounds(geometry->x, geometry->y, geometry->width, geometry->height);
    else if (property.name == "accessibleName")
        m_accessibleName = storedValueText(property.value);
    else if (property.name == "accessibleDescription")
        m_accessibleDescription = storedValueText(property.value);
}

PictureView TPaintBox::picture() const
{
    return { m_bits, m_pictureWidth, m_pictureHeight, m_pictureWidth };
}

SurfaceCanvas::Surface TPaintBox::pictureSurface()
{
    const HWND window = m_formWindow;
    const HDC dc = window ? GetDC(window) : nullptr;
    const auto fail = [&] {
        if (dc)
            ReleaseDC(window, dc);
        throw PlatformError(m_noDeviceContextError);
    };
    if (!dc)
        fail();
    if (m_pictureWidth != m_width || m_pictureHeight != m_height) {
        // A DIB's size in bytes is a 32-bit quantity: larger pictures cannot be had.
        if (std::uint64_t(m_width) * std::uint64_t(m_height) * 4 > 0x7fffffffu)
            fail();
        BITMAPINFO format {};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = m_width;
        format.bmiHeader.biHeight = -m_height; // top-down, like the canvas
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        const HBITMAP resized = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!resized || !bits)
            fail();
        // Transparent until drawn on; what was drawn before keeps its place.
        auto *pixels = static_cast<std::uint32_t *>(bits);
        std::memset(pixels, 0, std::size_t(m_width) * std::size_t(m_height) * 4);
        const int keptWidth = std::min(m_width, m_pictureWidth);
        for (int y = 0; y < std::min(m_height, m_pictureHeight); ++y)
            std::memcpy(pixels + std::size_t(y) * m_width, m_bits + std::size_t(y) * m_pictureWidth,
                        std::size_t(keptWidth) * 4);
        if (m_picture)
            DeleteObject(m_picture);
        m_picture = resized;
        m_bits = pixels;
        m_pictureWidth = m_width;
        m_pictureHeight = m_height;
    }
    ReleaseDC(window, dc);
    GdiFlush(); // the bits are written directly from here on
    return { m_bits, m_pictureWidth };
}

void TPaintBox::paint(HDC dc)
{
    if (!m_picture)
        return;
    // Where nothing was ever drawn the form's background shows. Laid over it here rather than
    // blended by GDI: AlphaBlend lives in msimg32.dll, which is no KnownDLL, so a copy planted
    // beside the executable would be loaded in its place.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t background = std::uint32_t(GetRValue(face)) << 16
        | std::uint32_t(GetGValue(face)) << 8 | GetBValue(face);
    GdiFlush();
    const std::size_t count = std::size_t(m_pictureWidth) * std::size_t(m_pictureHeight);
    m_shown.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_shown[i] = m_bits[i] >> 24 ? m_bits[i] & 0xffffffu : background;
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = m_pictureWidth;
    format.bmiHeader.biHeight = -m_pictureHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // Each unit a block of device pixels, the nearest unit's colour: no blending, so that the
    // picture stays exact at any scale.
    const RECT area = onScreen();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(
        dc, area.left, area.top, Dpi::toDevice(m_left + m_pictureWidth, m_formDpi) - area.left,
        Dpi::toDevice(m_top + m_pictureHeight, m_formDpi) - area.top, 0, 0, m_pictureWidth,
        m_pictureHeight, m_shown.data(), &format, DIB_RGB_COLORS, SRCCOPY);
    RestoreDC(dc, saved);
}

void TPaintBox::invalidate()
{
    if (!m_formWindow || m_width == 0 || m_height == 0)
        return;
    const RECT area = onScreen();
    InvalidateRect(m_formWindow, &area, FALSE);
}
