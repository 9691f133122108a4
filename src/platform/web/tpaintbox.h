#pragma once

#include "pictureview.h"
#include "storedlayout.h"
#include "tobject.h"
#include "tpaintboxcanvas.h"

#include <cstdint>
#include <string>
#include <vector>

// A paint area: a <canvas> of the page, its id the paint box's name, one pixel of its backing
// store per CSS pixel of its box (scaled without smoothing at other device-pixel ratios). What is
// drawn is kept in memory and copied to the canvas just before the browser next paints the page
// after a press, as a window repaints once a press has returned; before anything is drawn the
// canvas is transparent and the page's background shows through. Only what the viewport shows is
// kept: what lies beyond its edge when a press ends was never on the screen, as beyond a window's
// client area, so a larger viewport later shows the page's background there.
class TPaintBox : public TObject
{
public:
    // noDeviceContextError is what its canvas's first write raises when the canvas gives no 2D
    // context.
    TPaintBox(std::string name, std::string noDeviceContextError);
    ~TPaintBox();
    TPaintBox(const TPaintBox &) = delete;
    TPaintBox &operator=(const TPaintBox &) = delete;

    TCanvas &Canvas() { return m_canvas; }
    const std::string &name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void applyStoredProperty(const StoredProperty &property);

    // What has been drawn, as of the last presentPicture(). Converted from the canvas's bytes on
    // each call, which only tests make.
    PictureView picture() const;
    // Ends the canvas's frame: completes what it drew and copies it to the page.
    void presentPicture() noexcept { m_canvas.present(); }

private:
    friend class TPaintBoxCanvas<TPaintBox>;

    // What the canvas is given: the form's client area, as the page gives it.
    int formClientWidth() const;
    int formClientHeight() const;
    void forgetWhatIsOutOfView();
    int paintBoxWidth() const { return m_width; }
    int paintBoxHeight() const { return m_height; }
    SurfaceCanvas::Surface pictureSurface();
    void pictureChanged() noexcept;
    static int showPicture(double time, void *paintBox); // a frame's callback

    std::string m_name;
    std::string m_noDeviceContextError;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    // Bytes R, G, B, A, as the page's canvas takes them; alpha 0 where never drawn.
    std::vector<std::uint32_t> m_pixels;
    mutable std::vector<std::uint32_t> m_picture; // the same as 0xAARRGGBB, made by picture()
    long m_frameRequest = 0; // the frame that shows the picture, while one is awaited
    TPaintBoxCanvas<TPaintBox> m_canvas;
};
