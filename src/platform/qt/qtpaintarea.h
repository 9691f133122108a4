#pragma once

#include "paintareadriver.h"
#include "picture.h"

#include <QWidget>

// A paint area of the Qt driver: a child widget without a native window, painted from the
// picture, a graphic to screen readers.
class QtPaintArea : public QWidget, public PaintAreaDriver
{
    Q_OBJECT

public:
    QtPaintArea(QWidget *window, const PaintAreaLayout &layout, const Picture &picture);

    SurfaceCanvas::PixelFormat pixelFormat() const override
    {
        return SurfaceCanvas::PixelFormat::Argb32;
    }
    // Not before the window has a platform window to draw on.
    bool canDraw() const override { return window()->windowHandle() != nullptr; }
    void setBounds(const Bounds &bounds) override;
    void pictureChanged() noexcept override { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Picture &m_picture;
};
