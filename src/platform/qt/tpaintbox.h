#pragma once

#include "pictureview.h"
#include "storedlayout.h"
#include "tobject.h"
#include "tpaintboxcanvas.h"

#include <QImage>
#include <QWidget>

#include <string>

// A paint area without a native window of its own. What is drawn on its canvas is kept and
// shown again whenever the window repaints it; before anything is drawn, the window background
// shows through.
class TPaintBox : public QWidget, public TObject
{
    Q_OBJECT

public:
    // noDeviceContextError is what its canvas's first write raises when no picture can be had.
    TPaintBox(QWidget *parent, std::string noDeviceContextError);

    TCanvas &Canvas() { return m_canvas; }
    std::string name() const { return objectName().toStdString(); }
    // A stored property, as the Qt property of its name.
    void applyStoredProperty(const StoredProperty &property);

    // What has been drawn, as of the last presentPicture().
    PictureView picture() const;
    // Ends the canvas's frame: completes what it drew and asks for it to be shown.
    void presentPicture() noexcept { m_canvas.present(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TPaintBoxCanvas<TPaintBox>;

    // What the canvas is given.
    int formClientWidth() const { return window()->width(); }
    int formClientHeight() const { return window()->height(); }
    int paintBoxWidth() const { return width(); }
    int paintBoxHeight() const { return height(); }
    // Raises PlatformError when the window has no platform window yet, or the picture cannot be
    // allocated.
    SurfaceCanvas::Surface pictureSurface();
    void pictureChanged() noexcept { update(); }

    std::string m_noDeviceContextError;
    QImage m_picture;
    TPaintBoxCanvas<TPaintBox> m_canvas;
};
