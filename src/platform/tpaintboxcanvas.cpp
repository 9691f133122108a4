#include "tpaintboxcanvas.h"

#include "errors.h"
#include "tpaintbox.h"

#include <algorithm>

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

void TPaintBoxCanvas::setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                                         std::span<const TColor> palette, int count)
{
    if (!m_bits)
        acquireSurface();
    // The rows above that a fill still owes are done first; this row's share of the fill goes
    // into its own writes, so that each pixel is stored once.
    const bool rowOwesFill = y >= m_fillNextRow && y < m_fill.bottom;
    if (y >= m_fillNextRow) {
        fillPendingRows(y);
        m_fillNextRow = y + 1;
    }
    QRgb *row = m_bits + qsizetype(y) * m_stride;

    // A drawing passes the same palette for every row: convert it once.
    if (palette.size() != m_paletteSize || m_paletteFill != m_fillColour
        || !std::equal(palette.begin(), palette.end(), m_palette.begin())) {
        m_paletteSize = palette.size();
        m_paletteFill = m_fillColour;
        std::copy(palette.begin(), palette.end(), m_palette.begin());
        m_paletteSkips = false;
        for (std::size_t entry = 0; entry < palette.size(); ++entry) {
            m_paletteSkips |= palette[entry] == skipPixel;
            m_native[entry] = palette[entry] == skipPixel ? m_fillColour : toRgb(palette[entry]);
        }
    }
    const QRgb *native = m_native.data();
    const bool skips = m_paletteSkips;
    if (rowOwesFill) {
        const int runEnd = x + count;
        std::fill(row + m_fill.left, row + std::clamp(x, m_fill.left, m_fill.right), m_fillColour);
        std::fill(row + std::clamp(runEnd, m_fill.left, m_fill.right), row + m_fill.right,
                  m_fillColour);
    }

    QRgb *pixels = row + x;
    if (!skips || (rowOwesFill && m_fill.left <= x && x + count <= m_fill.right)) {
#pragma GCC unroll 8
        for (int i = 0; i < count; ++i)
            pixels[i] = native[indices[i]];
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (palette[indices[i]] != skipPixel)
            pixels[i] = native[indices[i]];
        else if (rowOwesFill && x + i >= m_fill.left && x + i < m_fill.right)
            pixels[i] = m_fillColour;
    }
}
