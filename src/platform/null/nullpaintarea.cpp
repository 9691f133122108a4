#include "nullpaintarea.h"

NullPaintArea::NullPaintArea(const PaintAreaSpec &spec, const Picture &picture)
    : m_spec(spec)
    , m_picture(picture)
    , m_bounds(spec.bounds)
{
}

void NullPaintArea::pictureChanged() noexcept
{
    ++m_showings;
    const std::uint32_t *bits = m_picture.bits();
    m_shown.assign(bits, bits + std::size_t(m_picture.width()) * std::size_t(m_picture.height()));
}
