/*
 * Builds a top-level window from its layout and creates its buttons and paint areas as child
 * widgets.
 */
#include "qtwindow.h"

#include "qtbutton.h"
#include "qtpaintarea.h"

QtWindow::QtWindow(const WindowLayout &layout)
{
    setObjectName(QString::fromStdString(layout.name));
    setWindowTitle(QString::fromStdString(layout.title));
    resize(layout.client.width, layout.client.height);
    // With Left 40 and no Top this is move(40, y()); with neither, no position is requested.
    if (layout.left || layout.top)
        move(layout.left.value_or(x()), layout.top.value_or(y()));
}

std::unique_ptr<ButtonDriver> QtWindow::createButton(const ButtonLayout &layout,
                                                     ButtonEvents &events)
{
    // The returned pointer must go before the window, which deletes the children it still has.
    return std::make_unique<QtButton>(this, layout, events);
}

std::unique_ptr<PaintAreaDriver> QtWindow::createPaintArea(const PaintAreaLayout &layout,
                                                           Picture &picture)
{
    return std::make_unique<QtPaintArea>(this, layout, picture);
}
