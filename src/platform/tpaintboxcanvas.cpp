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
    if (m_bits)
        fillPendingRows(m_fill.bottom);
    m_bits = nullptr;
}

void TPaintBoxCanvas::fillPendingRows(int endRow)
{
    for (; m_fillNextRow < endRow && m_fillNextRow < m_fill.bottom; ++m_fillNextRow) {
        QRgb *row = m_bits + qsizetype(m_fillNextRow) * m_stride;
        std::fill(row + m_fill.left, row + m_fill.right, m_fillColour);
    }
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
    fillPendingRows(m_fill.bottom); // an earlier fill is finished before a new one starts
    m_fill = rect;
    m_fillColour = toRgb(color);
    m_fillNextRow = rect.top;
}

void TPaintBoxCanvas::setPixelRowClipped(int x, int y, const TColor *colours, int count)
{
    if (!m_bits)
        acquireSurface();
    if (y >= m_fillNextRow)
        fillPendingRows(y + 1);
    QRgb *row = m_bits + qsizetype(y) * m_stride + x;
    for (int i = 0; i < count; ++i) {
        if (colours[i] != skipPixel)
            row[i] = toRgb(colours[i]);
    }
}
