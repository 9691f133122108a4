#pragma once

#include "surfacecanvas.h"

// The canvas of a paint box, on any backend. It draws into the paint box's picture, with (0, 0)
// at the paint box's top-left corner and every write clipped to the paint box. The size it
// reports is the client size of the form the paint box sits in, not the paint box's own.
class TPaintBoxCanvas : public SurfaceCanvas
{
public:
    // What the paint box gives its canvas.
    class Owner
    {
    public:
        virtual int formClientWidth() const = 0;
        virtual int formClientHeight() const = 0;
        virtual int paintBoxWidth() const = 0;
        virtual int paintBoxHeight() const = 0;
        // The picture's pixels, sized to the paint box; raises PlatformError when no device
        // context or picture can be had, which the canvas's first write then raises.
        virtual Surface pictureSurface() = 0;
        // Asks for the picture to be shown again, now that it has been drawn on.
        virtual void pictureChanged() noexcept = 0;

    protected:
        ~Owner() = default;
    };

    explicit TPaintBoxCanvas(Owner &owner);

    int width() const override;
    int height() const override;
    PixelRect clipRect() const override;

protected:
    Surface acquireSurface() override;
    void presentSurface() noexcept override;

private:
    Owner &m_owner;
};
