#pragma once

#include "pictureview.h"
#include "surfacecanvas.h"

#include <cstdint>
#include <vector>

// What a paint box keeps of what was drawn: its pixels in the layout its platform shows, alpha 0
// where nothing was ever drawn. Its driver reads it whenever it paints.
class Picture
{
public:
    explicit Picture(SurfaceCanvas::PixelFormat format)
        : m_format(format)
    {
    }

    // Sizes the picture, keeping what was drawn where it still lies; what is new is
    // transparent. Raises std::bad_alloc where the memory cannot be had, and for pictures
    // whose size in bytes does not fit 31 bits, which no platform's bitmap takes.
    void resize(int width, int height);

    SurfaceCanvas::PixelFormat format() const { return m_format; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Rows top-down, width pixels apart.
    std::uint32_t *bits() { return m_pixels.data(); }
    const std::uint32_t *bits() const { return m_pixels.data(); }
    // As 0xAARRGGBB, whatever the format; converted on each call, which only tests make for
    // a format other than Argb32.
    PictureView view() const;

private:
    SurfaceCanvas::PixelFormat m_format;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    mutable std::vector<std::uint32_t> m_converted;
};
