#pragma once

#include "canvas.h"

#include <QRgb>

#include <array>

class TPaintBox;

// The canvas of a paint box. It draws into the paint box's picture, with (0, 0) at the paint
// box's top-left corner and every write clipped to the paint box. The size it reports is the
// client size of the window the paint box sits in, not the paint box's own.
//
// It takes hold of a drawing surface on its first write and keeps it until the paint box lets
// it go; if no surface can be had, the write raises PlatformError.
//
// A fill is carried out row by row just ahead of the writes that follow it, so that a press's
// erase and drawing touch each row of memory once; whatever is left of it is done when the
// surface is let go, before anything is shown.
class TPaintBoxCanvas : public TCanvas
{
public:
    explicit TPaintBoxCanvas(TPaintBox &paintBox);

    int width() const override;
    int height() const override;
    PixelRect clipRect() const override;

    // Completes every pending fill and lets the surface go.
    void releaseSurface();

protected:
    void fillClipped(const PixelRect &rect, TColor color) override;
    void setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                            std::span<const TColor> palette, int count) override;
    void setPixelClipped(int x, int y, TColor color) override
    {
        if (!m_bits)
            acquireSurface();
        if (y >= m_fillNextRow)
            fillPendingRows(y + 1);
        m_bits[qsizetype(y) * m_stride + x] = toRgb(color);
    }

private:
    static QRgb toRgb(TColor color) { return qRgb(redOf(color), greenOf(color), blueOf(color)); }
    void acquireSurface();
    void fillPendingRows(int endRow); // fills pending rows up to, not including, endRow

    TPaintBox &m_paintBox;
    QRgb *m_bits = nullptr;
    qsizetype m_stride = 0;
    PixelRect m_fill {}; // the pending fill, rows m_fillNextRow .. m_fill.bottom still to do
    QRgb m_fillColour = 0;
    int m_fillNextRow = 0;
    // The last palette of setPixelRow() in the surface's format, skipped entries as the fill.
    std::array<TColor, 256> m_palette {};
    std::array<QRgb, 256> m_native {};
    std::size_t m_paletteSize = 0;
    QRgb m_paletteFill = 0;
    bool m_paletteSkips = false;
};
