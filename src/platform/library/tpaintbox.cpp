/*
 * Gives the canvas a picture to draw on that matches the paint box's size. setBounds() tells the
 * driver at once but leaves the picture alone; pictureSurface() resizes it when the canvas next
 * asks for it.
 */
#include "tpaintbox.h"

#include "errors.h"

#include <algorithm>
#include <new>
#include <stdexcept>

TPaintBox::TPaintBox(const PaintAreaLayout &layout, WindowDriver &window,
                     std::string noDeviceContextError)
    : m_layout(layout)
    , m_window(window)
    , m_noDeviceContextError(std::move(noDeviceContextError))
    , m_picture(SurfaceCanvas::PixelFormat::Argb32)
    , m_canvas(*this)
{
    m_layout.bounds.width = std::max(m_layout.bounds.width, 0);
    m_layout.bounds.height = std::max(m_layout.bounds.height, 0);
    // The driver gets m_picture before its pixel format is known. The assignment below changes
    // that same object, so a reference the driver keeps stays good.
    m_driver = window.createPaintArea(m_layout, m_picture);
    m_picture = Picture(m_driver->pixelFormat());
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::setBounds(const Bounds &bounds)
{
    m_layout.bounds
        = { bounds.left, bounds.top, std::max(bounds.width, 0), std::max(bounds.height, 0) };
    m_driver->setBounds(m_layout.bounds);
}

SurfaceCanvas::Surface TPaintBox::pictureSurface()
{
    if (!m_driver->canDraw())
        throw PlatformError(m_noDeviceContextError);
    // A picture too large raises the same error as a window that cannot be drawn on, and the old
    // pixels stay.
    try {
        m_picture.resize(m_layout.bounds.width, m_layout.bounds.height);
    } catch (const std::bad_alloc &) {
        throw PlatformError(m_noDeviceContextError);
    } catch (const std::length_error &) {
        throw PlatformError(m_noDeviceContextError);
    }
    return { m_picture.bits(), m_picture.width(), m_picture.format() };
}
