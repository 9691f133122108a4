#include "tpaintboxcanvas.h"

#include "errors.h"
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

void TPaintBoxCanvas::releaseSurface()
{
    m_bits = nullptr;
}

void TPaintBoxCanvas::acquireSurface()
{
    QImage *picture = m_paintBox.drawingSurface();
    if (!picture) {
        const QWidget *window = m_paintBox.window();
        throw PlatformError(
            QStringLiteral("Error creating device context for %1.%2")
                .arg(window->objectName(), QString::fromLatin1(window->metaObject()->className()))
                .toStdString());
    }
    m_bits = reinterpret_cast<QRgb *>(picture->bits());
    m_stride = picture->bytesPerLine() / qsizetype(sizeof(QRgb));
}

void TPaintBoxCanvas::fillClipped(const PixelRect &rect, TColor color)
{
    if (!m_bits)
        acquireSurface();
    const QRgb rgb = toRgb(color);
    for (int y = rect.top; y < rect.bottom; ++y) {
        QRgb *row = m_bits + qsizetype(y) * m_stride;
        std::fill(row + rect.left, row + rect.right, rgb);
    }
}
