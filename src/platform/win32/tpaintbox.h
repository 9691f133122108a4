#pragma once

#include "storedlayout.h"
#include "tobject.h"
#include "tpaintboxcanvas.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class TForm;

// A paint area without a window of its own: a rectangle of its form's client area. What is
// drawn on its canvas is kept in a bitmap and shown again whenever the form repaints; before
// anything is drawn, the form's background shows through.
class TPaintBox : public TObject
{
public:
    explicit TPaintBox(TForm &form);
    ~TPaintBox() override;

    TCanvas &Canvas() { return m_canvas; }
    TForm &form() const { return m_form; }

    // Position and size in the form's client area.
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setBounds(int left, int top, int width, int height);
    // The client size of the form the paint box sits in.
    int formClientWidth() const;
    int formClientHeight() const;
    void applyStoredProperty(const StoredProperty &property);

    // The pixel drawn at (x, y) so far, 0xAARRGGBB; alpha 0 where nothing has been drawn.
    std::uint32_t pictureAt(int x, int y);

    // The picture's pixels, sized to the paint box, for its canvas; raises PlatformError when
    // no device context or no memory for them can be had.
    SurfaceCanvas::Surface drawingSurface();

    // Draws the kept picture over the form's background; called inside the form's WM_PAINT.
    void paint(HDC dc);

private:
    void invalidate();

    TForm &m_form;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    HBITMAP m_picture = nullptr; // a top-down 32-bit DIB section, alpha 0 where never drawn
    std::uint32_t *m_bits = nullptr;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    std::vector<std::uint32_t> m_shown; // the picture over the form's background, as painted
    TPaintBoxCanvas m_canvas;
};
