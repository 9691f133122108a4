/*
 * Clips fills and single pixels to clipRect() before they reach fillClipped() and
 * setPixelClipped(), which do the drawing.
 */
#include "canvas.h"

void TCanvas::erase()
{
    // A clear brush leaves the pixels as they are.
    if (m_brush.Style == BrushStyle::Clear)
        return;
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
