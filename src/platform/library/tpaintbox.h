#pragma once

#include "controllayouts.h"
#include "paintareadriver.h"
#include "picture.h"
#include "pictureview.h"
#include "tobject.h"
#include "tpaintboxcanvas.h"
#include "windowdriver.h"

#include <memory>
#include <string>

// A paint area without a window of its own, made by its form from the stored layout. What is
// drawn on its canvas is kept in its picture and shown again whenever the window repaints;
// before anything is drawn the window's background shows through. Its canvas reports the
// client size of its window, and clips every write to the paint box.
class TPaintBox : public TObject
{
public:
    // noDeviceContextError is what the canvas's first write raises when the window has nothing
    // to draw through, or the picture's memory cannot be had.
    TPaintBox(const PaintAreaLayout &layout, WindowDriver &window,
              std::string noDeviceContextError);
    ~TPaintBox() override;

    TCanvas &Canvas() { return m_canvas; }
    const std::string &name() const { return m_layout.name; }
    const std::string &accessibleName() const { return m_layout.accessibleName; }
    const std::string &accessibleDescription() const { return m_layout.accessibleDescription; }

    // Its place in the window's client area, in 96-DPI units.
    int left() const { return m_layout.bounds.left; }
    int top() const { return m_layout.bounds.top; }
    int width() const { return m_layout.bounds.width; }
    int height() const { return m_layout.bounds.height; }
    void setBounds(const Bounds &bounds);

    // What has been drawn, as of the last presentPicture().
    PictureView picture() const { return m_picture.view(); }
    // Ends the canvas's frame: completes what it drew and asks for it to be shown.
    void presentPicture() noexcept { m_canvas.present(); }

    // The platform's paint area, for the platform's own tests.
    PaintAreaDriver &driver() const { return *m_driver; }

private:
    friend class TPaintBoxCanvas<TPaintBox>;

    // What the canvas is given.
    int formClientWidth() const { return m_window.clientSize().width; }
    int formClientHeight() const { return m_window.clientSize().height; }
    int paintBoxWidth() const { return m_layout.bounds.width; }
    int paintBoxHeight() const { return m_layout.bounds.height; }
    SurfaceCanvas::Surface pictureSurface();
    void pictureChanged() noexcept { m_driver->pictureChanged(); }

    PaintAreaLayout m_layout;
    WindowDriver &m_window;
    std::string m_noDeviceContextError;
    Picture m_picture;
    std::unique_ptr<PaintAreaDriver> m_driver;
    TPaintBoxCanvas<TPaintBox> m_canvas;
};
