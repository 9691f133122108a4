#pragma once

#include "canvas.h"
#include "palettelookup.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A canvas that writes into a block of 32-bit pixels with opaque alpha, in the layout its owner
// names: 0xAARRGGBB as a 32-bit integer, the layout of Qt's premultiplied ARGB32 image and of a
// top-down 32-bit Windows DIB alike, or the bytes R, G, B, A, as an HTML canvas takes them. The
// owner says where the block is and what the canvas reports and clips to.
//
// Its pictures are drawn in frames, as a window's framebuffer is: the first write of a frame takes
// hold of the surface, and present() ends the frame, completing what is pending, letting the
// surface go and handing what was drawn to presentSurface(). Nothing that reads the pixels
// between frames has anything to complete. Within a frame a fill is carried out row by row just
// ahead of the writes that follow it, so that a press's erase and drawing touch each row of
// memory once.
class SurfaceCanvas : public TCanvas
{
public:
    enum class PixelFormat {
        Argb32, // 0xAARRGGBB as a 32-bit integer
        Rgba8888, // the bytes R, G, B, A, in that order in memory
    };
    struct Surface
    {
        std::uint32_t *bits = nullptr;
        std::ptrdiff_t stride = 0; // in pixels
        PixelFormat format = PixelFormat::Argb32;
    };

    // Ends the frame: completes every pending fill, lets the surface go and, if the frame drew
    // anything, presents it. Without a frame, does nothing.
    void present() noexcept;

protected:
    // The pixels of clipRect(), (0, 0) first; raises PlatformError if there are none to be had.
    virtual Surface acquireSurface() = 0;
    // Shows what a frame drew; the surface has been let go.
    virtual void presentSurface() noexcept = 0;

    void fillClipped(const PixelRect &rect, TColor color) override;
    void setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                            std::span<const TColor> palette, int count) override;
    void setPixelClipped(int x, int y, TColor color) override
    {
        if (!m_bits)
            takeSurface();
        if (y >= m_fillNextRow)
            fillPendingRows(y + 1);
        m_bits[std::ptrdiff_t(y) * m_stride + x] = toNative(color);
    }

private:
    std::uint32_t toNative(TColor color) const
    {
        if (m_format == PixelFormat::Rgba8888) {
            const std::array<std::uint8_t, 4> bytes { redOf(color), greenOf(color), blueOf(color),
                                                      0xff };
            return __builtin_bit_cast(std::uint32_t, bytes);
        }
        return 0xff000000u | std::uint32_t(redOf(color)) << 16 | std::uint32_t(greenOf(color)) << 8
            | blueOf(color);
    }
    void takeSurface();
    void fillPendingRows(int endRow); // fills pending rows up to, not including, endRow

    std::uint32_t *m_bits = nullptr;
    std::ptrdiff_t m_stride = 0;
    PixelFormat m_format = PixelFormat::Argb32;
    PixelRect m_fill {}; // the pending fill, rows m_fillNextRow .. m_fill.bottom still to do
    std::uint32_t m_fillColour = 0;
    int m_fillNextRow = 0;
    // The last palette of setPixelRow(), as given and, in m_lookup, in the surface's format with
    // skipped entries as the fill.
    std::array<TColor, 256> m_palette {};
    PaletteLookup m_lookup;
    std::uint32_t m_paletteFill = 0;
    PixelFormat m_paletteFormat = PixelFormat::Argb32;
    bool m_paletteSkips = false;
};
