/*
 * Forwards to the owner without caching: the reported size is the form's, the clip the paint
 * box's. The base class decides when to acquire and present the surface.
 */
#include "tpaintboxcanvas.h"

TPaintBoxCanvas::TPaintBoxCanvas(Owner &owner)
    : m_owner(owner)
{
}

int TPaintBoxCanvas::width() const
{
    return m_owner.formClientWidth();
}

int TPaintBoxCanvas::height() const
{
    return m_owner.formClientHeight();
}

PixelRect TPaintBoxCanvas::clipRect() const
{
    return { 0, 0, m_owner.paintBoxWidth(), m_owner.paintBoxHeight() };
}

SurfaceCanvas::Surface TPaintBoxCanvas::acquireSurface()
{
    return m_owner.pictureSurface();
}

void TPaintBoxCanvas::presentSurface() noexcept
{
    m_owner.pictureChanged();
}
