#pragma once

#include "canvas.h"

#include <QRgb>

class TPaintBox;

// The canvas of a paint box. It draws into the paint box's picture, with (0, 0) at the paint
// box's top-left corner and every write clipped to the paint box. The size it reports is the
// client size of the window the paint box sits in, not the paint box's own.
//
// It takes hold of a drawing surface on its first write and keeps it until the paint box lets
// it go; if no surface can be had, the write raises PlatformError.
class TPaintBoxCanvas : public TCanvas
{
public:
    explicit TPaintBoxCanvas(TPaintBox &paintBox);

    int width() const override;
    int height() const override;
    PixelRect clipRect() const override;

    void releaseSurface();

protected:
    void fillClipped(const PixelRect &rect, TColor color) override;
    void setPixelClipped(int x, int y, TColor color) override
    {
        if (!m_bits)
            acquireSurface();
        m_bits[qsizetype(y) * m_stride + x] = toRgb(color);
    }

private:
    static QRgb toRgb(TColor color) { return qRgb(redOf(color), greenOf(color), blueOf(color)); }
    void acquireSurface();

    TPaintBox &m_paintBox;
    QRgb *m_bits = nullptr;
    qsizetype m_stride = 0;
};
