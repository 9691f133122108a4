/*
 * Gives the canvas its measures and pixels from a paint box: width and height are those of the
 * whole window, while the clip rectangle covers just the paint box. acquireSurface() raises
 * PlatformError when the paint box has no picture to offer.
 */
#include "tpaintboxcanvas.h"

#include "errors.h"
#include "tform.h"
#include "tpaintbox.h"

TPaintBoxCanvas::TPaintBoxCanvas(TPaintBox &paintBox)
    : m_paintBox(paintBox)
{
}

int TPaintBoxCanvas::width() const
{
    return m_paintBox.window()->width();
}

int TPaintBoxCanvas::height() const
{
    return m_paintBox.window()->height();
}

PixelRect TPaintBoxCanvas::clipRect() const
{
    return { 0, 0, m_paintBox.width(), m_paintBox.height() };
}

SurfaceCanvas::Surface TPaintBoxCanvas::acquireSurface()
{
    QImage *picture = m_paintBox.drawingSurface();
    if (!picture) {
        const QWidget *window = m_paintBox.window();
        const auto *form = qobject_cast<const TForm *>(window);
        const std::string className
            = form ? form->className() : std::string(window->metaObject()->className());
        throw PlatformError("Error creating device context for "
                            + window->objectName().toStdString() + "." + className);
    }
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    // The row stride is counted in pixels, not bytes: 3200 bytes per line, at 4 bytes a pixel,
    // give 800.
    return { reinterpret_cast<std::uint32_t *>(picture->bits()),
             picture->bytesPerLine() / qsizetype(sizeof(QRgb)) };
}
