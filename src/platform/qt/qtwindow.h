#pragma once

#include "windowdriver.h"

#include <QWidget>

// A window of the Qt driver: a top-level QWidget, its client size the layout's.
class QtWindow : public QWidget, public WindowDriver
{
    Q_OBJECT

public:
    explicit QtWindow(const WindowLayout &layout);

    std::unique_ptr<ButtonDriver> createButton(const ButtonLayout &layout,
                                               ButtonEvents &events) override;
    std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaLayout &layout,
                                                     Picture &picture) override;
    void show() override { QWidget::show(); }
    void close() override { QWidget::close(); }
    ClientSize clientSize() const override { return { width(), height() }; }
};
