#pragma once

#include "tpaintboxcanvas.h"

#include <QImage>
#include <QWidget>

// A paint area without a native window of its own. What is drawn on its canvas is kept and
// shown again whenever the window repaints it; before anything is drawn, the window background
// shows through.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);

    TCanvas &Canvas() { return m_canvas; }

    // The client size of the window the paint box sits in.
    int formClientWidth() const { return window()->width(); }
    int formClientHeight() const { return window()->height(); }

    // The pixels of the picture the canvas draws into, sized to the paint box; raises
    // PlatformError when none can be had: the window has no platform window yet, or the
    // picture cannot be allocated.
    SurfaceCanvas::Surface drawingSurface();
    // What has been drawn so far, every pending fill completed.
    const QImage &picture();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QImage m_picture;
    TPaintBoxCanvas m_canvas;
};
