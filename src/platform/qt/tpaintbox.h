#pragma once

#include "pictureview.h"
#include "tobject.h"
#include "tpaintboxcanvas.h"

#include <QImage>
#include <QWidget>

#include <string>

// A paint area without a native window of its own. What is drawn on its canvas is kept and
// shown again whenever the window repaints it; before anything is drawn, the window background
// shows through.
class TPaintBox : public QWidget, public TObject, private TPaintBoxCanvas::Owner
{
    Q_OBJECT

public:
    // noDeviceContextError is what its canvas's first write raises when no picture can be had.
    TPaintBox(QWidget *parent, std::string noDeviceContextError);

    TCanvas &Canvas() { return m_canvas; }
    std::string name() const { return objectName().toStdString(); }

    // What has been drawn, as of the last presentPicture().
    PictureView picture() const;
    // Ends the canvas's frame: completes what it drew and asks for it to be shown.
    void presentPicture() noexcept { m_canvas.present(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int formClientWidth() const override { return window()->width(); }
    int formClientHeight() const override { return window()->height(); }
    int paintBoxWidth() const override { return width(); }
    int paintBoxHeight() const override { return height(); }
    // Raises PlatformError when the window has no platform window yet, or the picture cannot be
    // allocated.
    SurfaceCanvas::Surface pictureSurface() override;
    void pictureChanged() noexcept override { update(); }

    std::string m_noDeviceContextError;
    QImage m_picture;
    TPaintBoxCanvas m_canvas;
};
