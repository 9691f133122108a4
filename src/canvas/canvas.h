#pragma once

#include "brush.h"
#include "color.h"
#include "rect.h"

#include <cstdint>
#include <span>

// A drawing surface addressed in pixels, x to the right and y downward from the top-left corner.
// Every write is clipped to clipRect(); what falls outside is dropped without a word. The size
// the canvas reports need not be the size of the clip rectangle: that is for the owner to say.
class TCanvas
{
public:
    class PixelWriter
    {
    public:
        PixelWriter &operator=(TColor color)
        {
            m_canvas.setPixel(m_x, m_y, color);
            return *this;
        }

    private:
        friend class TCanvas;
        PixelWriter(TCanvas &canvas, int x, int y)
            : m_canvas(canvas)
            , m_x(x)
            , m_y(y)
        {
        }
        TCanvas &m_canvas;
        int m_x;
        int m_y;
    };

    virtual ~TCanvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual PixelRect clipRect() const = 0;

    TBrush &Brush() { return m_brush; }
    const TBrush &Brush() const { return m_brush; }

    // Fills (0, 0)-(width, height) with the brush, unless the brush is clear.
    void erase();
    void fillRect(const PixelRect &rect, TColor color);

    // canvas.Pixels(x, y) = colour writes one pixel.
    PixelWriter Pixels(int x, int y) { return PixelWriter(*this, x, y); }
    void setPixel(int x, int y, TColor color);

    // Marks a palette entry of setPixelRow() whose pixels are left as they are; no colour has a
    // top byte.
    static constexpr TColor skipPixel = 0xff000000u;
    // The same as setPixel() with palette[indices[i]] at (x + i, y) for i = 0 .. count - 1, left
    // to right, skipping every skipPixel; clipped once for the whole row. Every index must lie
    // within the palette, which holds at most 256 colours.
    void setPixelRow(int x, int y, const std::uint8_t *indices, std::span<const TColor> palette,
                     int count);

protected:
    // Called only with rectangles and points inside clipRect().
    virtual void fillClipped(const PixelRect &rect, TColor color) = 0;
    virtual void setPixelClipped(int x, int y, TColor color) = 0;
    // A run of pixels inside clipRect(); by default one setPixelClipped() each.
    virtual void setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                                    std::span<const TColor> palette, int count);

private:
    TBrush m_brush;
};
