/*
 * Cuts each drawing request down to clipRect() and passes what is left to the protected virtuals,
 * so a subclass can write pixels without checking bounds itself. A request wholly outside the clip
 * never reaches them.
 */
#include "canvas.h"

#include <algorithm>

void TCanvas::erase()
{
    if (m_brush.Style == BrushStyle::Clear)
        return;
    // May be larger than the clip; fillRect() cuts it down.
    fillRect({ 0, 0, width(), height() }, m_brush.Color);
}

void TCanvas::fillRect(const PixelRect &rect, TColor color)
{
    const PixelRect visible = rect.intersected(clipRect());
    if (!visible.isEmpty())
        fillClipped(visible, color);
}

void TCanvas::setPixel(int x, int y, TColor color)
{
    if (clipRect().contains(x, y))
        setPixelClipped(x, y, color);
}

void TCanvas::setPixelRow(int x, int y, const std::uint8_t *indices,
                          std::span<const TColor> palette, int count)
{
    const PixelRect clip = clipRect();
    if (y < clip.top || y >= clip.bottom)
        return;
    // In 64 bits: x + count may pass the int range for the widest windows.
    const long long first = std::max<long long>(x, clip.left);
    const long long last = std::min<long long>((long long)x + count, clip.right);
    // With x = -3, count = 10 and a clip from 0 to 5, first is 0 and last is 5: five pixels are
    // drawn, starting from indices[3].
    if (first < last)
        setPixelRowClipped(int(first), y, indices + (first - x), palette, int(last - first));
}

void TCanvas::setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                                 std::span<const TColor> palette, int count)
{
    for (int i = 0; i < count; ++i) {
        const TColor colour = palette[indices[i]];
        if (colour != skipPixel)
            setPixelClipped(x + i, y, colour);
    }
}
