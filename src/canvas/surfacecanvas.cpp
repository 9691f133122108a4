/*
 * Delays each fill so that later writes can share its pass over a row. A write takes the surface
 * if no frame is open, brings the pending fill up to its own row, then stores its pixels. The next
 * row owed, m_fillNextRow, only moves down during a fill, and present() or a new fill completes
 * whatever remains.
 */
#include "surfacecanvas.h"

#include <algorithm>

void SurfaceCanvas::present() noexcept
{
    if (!m_bits)
        return;
    fillPendingRows(m_fill.bottom);
    // Cleared before presenting, so the next write acquires the surface again.
    m_bits = nullptr;
    presentSurface();
}

void SurfaceCanvas::fillPendingRows(int endRow)
{
    // endRow may lie below the fill. With rows 2 to 5 pending, a row write at 4 fills 2 and 3 here
    // and covers 4 itself.
    for (; m_fillNextRow < endRow && m_fillNextRow < m_fill.bottom; ++m_fillNextRow) {
        std::uint32_t *row = m_bits + std::ptrdiff_t(m_fillNextRow) * m_stride;
        std::fill(row + m_fill.left, row + m_fill.right, m_fillColour);
    }
}

void SurfaceCanvas::takeSurface()
{
    const Surface surface = acquireSurface();
    m_bits = surface.bits;
    m_stride = surface.stride;
    m_format = surface.format;
}

void SurfaceCanvas::fillClipped(const PixelRect &rect, TColor color)
{
    // The surface comes first because toNative() depends on its format.
    if (!m_bits)
        takeSurface();
    fillPendingRows(m_fill.bottom); // an earlier fill is finished before a new one starts
    m_fill = rect;
    m_fillColour = toNative(color);
    m_fillNextRow = rect.top;
}

void SurfaceCanvas::setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                                       std::span<const TColor> palette, int count)
{
    if (!m_bits)
        takeSurface();
    // The rows above that a fill still owes are done first; this row's share of the fill goes
    // into its own writes, so that each pixel is stored once.
    const bool rowOwesFill = y >= m_fillNextRow && y < m_fill.bottom;
    if (y >= m_fillNextRow) {
        fillPendingRows(y);
        m_fillNextRow = y + 1;
    }
    std::uint32_t *row = m_bits + std::ptrdiff_t(y) * m_stride;

    // A drawing passes the same palette for every row: convert it once.
    if (palette.size() != m_lookup.palette().size() || m_paletteFill != m_fillColour
        || m_paletteFormat != m_format
        || !std::equal(palette.begin(), palette.end(), m_palette.begin())) {
        // The fill colour is part of the cache key because skipped entries are stored as that
        // colour.
        m_paletteFill = m_fillColour;
        m_paletteFormat = m_format;
        std::copy(palette.begin(), palette.end(), m_palette.begin());
        m_paletteSkips = false;
        std::array<std::uint32_t, 256> native;
        for (std::size_t entry = 0; entry < palette.size(); ++entry) {
            m_paletteSkips |= palette[entry] == skipPixel;
            native[entry] = palette[entry] == skipPixel ? m_fillColour : toNative(palette[entry]);
        }
        m_lookup.setPalette({ native.data(), palette.size() });
    }
    const std::uint32_t *native = m_lookup.palette().data();
    const bool skips = m_paletteSkips;
    if (rowOwesFill) {
        const int runEnd = x + count;
        // Clamping keeps both side fills inside the fill: for columns 2 to 9 and a run over 4 to
        // 6, they cover 2 to 3 and 7 to 9. A run wholly to one side leaves one of them empty.
        std::fill(row + m_fill.left, row + std::clamp(x, m_fill.left, m_fill.right), m_fillColour);
        std::fill(row + std::clamp(runEnd, m_fill.left, m_fill.right), row + m_fill.right,
                  m_fillColour);
    }

    std::uint32_t *pixels = row + x;
    // Skipped entries may go through the lookup only where every pixel of the run owes the fill;
    // elsewhere they must leave the old pixel alone.
    if (!skips || (rowOwesFill && m_fill.left <= x && x + count <= m_fill.right)) {
        m_lookup.lookUpRow(pixels, indices, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (palette[indices[i]] != skipPixel)
            pixels[i] = native[indices[i]];
        else if (rowOwesFill && x + i >= m_fill.left && x + i < m_fill.right)
            pixels[i] = m_fillColour;
    }
}
