/*
 * Answers from the paint box at each call and keeps no size of its own, so a resize of the paint
 * box or form shows at once.
 */
#include "tpaintboxcanvas.h"

#include "tpaintbox.h"

TPaintBoxCanvas::TPaintBoxCanvas(TPaintBox &paintBox)
    : m_paintBox(paintBox)
{
}

int TPaintBoxCanvas::width() const
{
    return m_paintBox.formClientWidth();
}

int TPaintBoxCanvas::height() const
{
    return m_paintBox.formClientHeight();
}

PixelRect TPaintBoxCanvas::clipRect() const
{
    return { 0, 0, m_paintBox.width(), m_paintBox.height() };
}

SurfaceCanvas::Surface TPaintBoxCanvas::acquireSurface()
{
    return m_paintBox.drawingSurface();
}
