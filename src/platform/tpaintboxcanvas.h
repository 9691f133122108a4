#pragma once

#include "surfacecanvas.h"

class TPaintBox;

// The canvas of a paint box, on either backend. It draws into the paint box's picture, with
// (0, 0) at the paint box's top-left corner and every write clipped to the paint box. The size
// it reports is the client size of the form the paint box sits in, not the paint box's own.
//
// If no device context or picture can be had when it first writes, the write raises
// PlatformError.
class TPaintBoxCanvas : public SurfaceCanvas
{
public:
    explicit TPaintBoxCanvas(TPaintBox &paintBox);

    int width() const override;
    int height() const override;
    PixelRect clipRect() const override;

protected:
    Surface acquireSurface() override;

private:
    TPaintBox &m_paintBox;
};
