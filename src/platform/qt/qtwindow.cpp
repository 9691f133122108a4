#include "qtwindow.h"

#include "qtbutton.h"
#include "qtpaintarea.h"

QtWindow::QtWindow(const WindowSpec &spec)
{
    setObjectName(QString::fromStdString(spec.name));
    setWindowTitle(QString::fromStdString(spec.title));
    resize(spec.client.width, spec.client.height);
    if (spec.left || spec.top)
        move(spec.left.value_or(x()), spec.top.value_or(y()));
}

std::unique_ptr<ButtonDriver> QtWindow::createButton(const ButtonSpec &spec, ButtonEvents &events)
{
    return std::make_unique<QtButton>(this, spec, events);
}

std::unique_ptr<PaintAreaDriver> QtWindow::createPaintArea(const PaintAreaSpec &spec,
                                                           Picture &picture)
{
    return std::make_unique<QtPaintArea>(this, spec, picture);
}
