#pragma once

#include "controllayouts.h"
#include "surfacecanvas.h"

class Picture;

// A paint area as its platform shows it: no window of its own, a part of its window's client
// area that shows the paint box's Picture, each unit a block of device pixels without blending,
// and the window's background where the picture's alpha is 0. It reads the picture whenever it
// paints; the picture outlives it.
class PaintAreaDriver
{
public:
    virtual ~PaintAreaDriver() = default;

    // The layout of pixels the platform shows as they are, which the picture is drawn in.
    virtual SurfaceCanvas::PixelFormat pixelFormat() const = 0;
    // Whether the window has what drawing needs now: a platform window, a device context, a 2D
    // context.
    virtual bool canDraw() const = 0;
    virtual void setBounds(const Bounds &bounds) = 0;
    // The picture was drawn on: shows it when the platform next paints. Never raises.
    virtual void pictureChanged() noexcept = 0;
};
