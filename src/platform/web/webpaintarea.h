#pragma once

#include "controllayouts.h"
#include "paintareadriver.h"

#include <string>
#include <vector>

class Picture;
class WindowDriver;

// A paint area of the web driver: a <canvas> of the page, its id the paint area's name, one
// pixel of its backing store per CSS pixel of its box (scaled without smoothing at other
// device-pixel ratios). The picture is copied to the canvas just before the browser next paints
// the page after a press, as a window repaints once a press has returned; before anything is
// drawn the canvas is transparent and the page's background shows through. Only what the
// client area shows is kept: what lies beyond its edge when a press ends was never on the
// screen, so a larger client later shows the page's background there.
class WebPaintArea : public PaintAreaDriver
{
public:
    WebPaintArea(const WindowDriver &window, const PaintAreaLayout &layout, Picture &picture);
    ~WebPaintArea() override;
    WebPaintArea(const WebPaintArea &) = delete;
    WebPaintArea &operator=(const WebPaintArea &) = delete;

    // The bytes R, G, B, A, as the page's canvas takes them.
    SurfaceCanvas::PixelFormat pixelFormat() const override
    {
        return SurfaceCanvas::PixelFormat::Rgba8888;
    }
    // The canvas gives a 2D context to draw with.
    bool canDraw() const override;
    void setBounds(const Bounds &bounds) override;
    void pictureChanged() noexcept override;

    // Shows at once every picture still waiting for its frame: the program is ending, and no
    // frame of its will come, but the page stays.
    static void showEveryPendingPicture() noexcept;

private:
    void forgetWhatIsOutOfView();
    static int showPicture(double time, void *paintArea); // a frame's callback
    void showPendingPicture() noexcept;

    const WindowDriver &m_window;
    PaintAreaLayout m_layout;
    Picture &m_picture;
    long m_frameRequest = 0; // the frame that shows the picture, while one is awaited
};
