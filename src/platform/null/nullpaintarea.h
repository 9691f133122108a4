#pragma once

#include "controllayouts.h"
#include "paintareadriver.h"
#include "picture.h"

// A paint area of the null driver: what it was made as, whether its window can be drawn on, and
// what it was last asked to show.
class NullPaintArea : public PaintAreaDriver
{
public:
    NullPaintArea(const PaintAreaLayout &layout, const Picture &picture);

    const PaintAreaLayout &layout() const { return m_layout; }
    const Bounds &bounds() const { return m_bounds; }
    void setCanDraw(bool canDraw) { m_canDraw = canDraw; }
    // How often it was asked to show the picture, and the picture as it was shown last.
    int showings() const { return m_showings; }
    const std::vector<std::uint32_t> &shown() const { return m_shown; }

    SurfaceCanvas::PixelFormat pixelFormat() const override
    {
        return SurfaceCanvas::PixelFormat::Argb32;
    }
    bool canDraw() const override { return m_canDraw; }
    void setBounds(const Bounds &bounds) override { m_bounds = bounds; }
    void pictureChanged() noexcept override;

private:
    PaintAreaLayout m_layout;
    const Picture &m_picture;
    Bounds m_bounds;
    bool m_canDraw = true;
    int m_showings = 0;
    std::vector<std::uint32_t> m_shown;
};
