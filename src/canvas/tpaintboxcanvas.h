#pragma once

#include "surfacecanvas.h"

// The canvas of a paint box, on any backend. It draws into the paint box's picture, with (0, 0)
// at the paint box's top-left corner and every write clipped to the paint box. The size it
// reports is the client size of the form the paint box sits in, not the paint box's own.
//
// PaintBox is the backend's paint box, which gives its canvas:
// - formClientWidth(), formClientHeight(): the size the canvas reports;
// - paintBoxWidth(), paintBoxHeight(): its own size, which every write is clipped to;
// - pictureSurface(): the picture's pixels, sized to the paint box; it raises PlatformError when
//   no device context or picture can be had, which the canvas's first write then raises;
// - pictureChanged() noexcept: asks for the picture to be shown again, now it is drawn on.
// A template over the paint box, not an interface to it: the clip is asked for on every pixel
// written, and the paint box's calls inline into the one virtual clipRect() rather than adding
// two virtual calls behind it.
template<typename PaintBox>
class TPaintBoxCanvas : public SurfaceCanvas
{
public:
    explicit TPaintBoxCanvas(PaintBox &paintBox)
        : m_paintBox(paintBox)
    {
    }

    int width() const override { return m_paintBox.formClientWidth(); }
    int height() const override { return m_paintBox.formClientHeight(); }
    PixelRect clipRect() const override
    {
        return { 0, 0, m_paintBox.paintBoxWidth(), m_paintBox.paintBoxHeight() };
    }

protected:
    Surface acquireSurface() override { return m_paintBox.pictureSurface(); }
    void presentSurface() noexcept override { m_paintBox.pictureChanged(); }

private:
    PaintBox &m_paintBox;
};
