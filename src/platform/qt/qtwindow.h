#pragma once

#include "windowdriver.h"

#include <QWidget>

// A window of the Qt driver: a top-level QWidget, its client size the spec's.
class QtWindow : public QWidget, public WindowDriver
{
    Q_OBJECT

public:
    explicit QtWindow(const WindowSpec &spec);

    std::unique_ptr<ButtonDriver> createButton(const ButtonSpec &spec,
                                               ButtonEvents &events) override;
    std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaSpec &spec,
                                                     Picture &picture) override;
    void show() override { QWidget::show(); }
    void close() override { QWidget::close(); }
    ClientSize clientSize() const override { return { width(), height() }; }
};
