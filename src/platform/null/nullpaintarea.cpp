/*
 * Copies the picture at each pictureChanged(), so shown() keeps the last presented pixels while
 * drawing goes on in the original.
 */
#include "nullpaintarea.h"

NullPaintArea::NullPaintArea(const PaintAreaLayout &layout, const Picture &picture)
    : m_layout(layout)
    , m_picture(picture)
    , m_bounds(layout.bounds)
{
}

void NullPaintArea::pictureChanged() noexcept
{
    ++m_showings;
    const std::uint32_t *bits = m_picture.bits();
    m_shown.assign(bits, bits + std::size_t(m_picture.width()) * std::size_t(m_picture.height()));
}
