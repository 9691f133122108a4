#pragma once

#include "pictureview.h"
#include "storedlayout.h"
#include "tobject.h"
#include "tpaintboxcanvas.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A paint area without a window of its own: a rectangle of its form's client area. What is
// drawn on its canvas is kept in a bitmap and shown again whenever the form repaints; before
// anything is drawn, the form's background shows through. Its bounds, its picture and what its
// canvas reports are in 96-DPI units; on the screen each unit of the picture is a block of device
// pixels, scaled without blending.
class TPaintBox : public TObject
{
public:
    // formWindow is the form's own slot for its window, null once the window has gone, and
    // formDpi for the DPI it is laid out at; noDeviceContextError is what the canvas's first
    // write raises when no picture can be had.
    TPaintBox(const HWND &formWindow, const int &formDpi, std::string name,
              std::string noDeviceContextError);
    ~TPaintBox() override;

    TCanvas &Canvas() { return m_canvas; }
    const std::string &name() const { return m_name; }

    // Position and size in the form's client area.
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setBounds(int left, int top, int width, int height);
    // The bounds in device pixels of the form's client area, at the form's DPI.
    RECT onScreen() const;
    void applyStoredProperty(const StoredProperty &property);
    // What a screen reader says of it, from the stored accessibleName and accessibleDescription.
    const std::string &accessibleName() const { return m_accessibleName; }
    const std::string &accessibleDescription() const { return m_accessibleDescription; }

    // What has been drawn, as of the last presentPicture().
    PictureView picture() const;
    // Ends the canvas's frame: completes what it drew and asks for it to be shown.
    void presentPicture() noexcept { m_canvas.present(); }

    // Draws the kept picture over the form's background; called inside the form's WM_PAINT.
    void paint(HDC dc);

private:
    friend class TPaintBoxCanvas<TPaintBox>;

    // What the canvas is given.
    int formClientWidth() const;
    int formClientHeight() const;
    int paintBoxWidth() const { return m_width; }
    int paintBoxHeight() const { return m_height; }
    // Raises PlatformError when no device context or no memory for the picture can be had.
    SurfaceCanvas::Surface pictureSurface();
    void pictureChanged() noexcept { invalidate(); }
    void invalidate();

    const HWND &m_formWindow;
    const int &m_formDpi;
    std::string m_name;
    std::string m_noDeviceContextError;
    std::string m_accessibleName;
    std::string m_accessibleDescription;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    HBITMAP m_picture = nullptr; // a top-down 32-bit DIB section, alpha 0 where never drawn
    std::uint32_t *m_bits = nullptr;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    std::vector<std::uint32_t> m_shown; // the picture over the form's background, as painted
    TPaintBoxCanvas<TPaintBox> m_canvas;
};
