#pragma once

#include "buttondriver.h"
#include "controllayouts.h"

#include <QPushButton>

// A button of the Qt driver: a QPushButton, which Qt clicks for a mouse click and Space; Enter
// while it has the focus clicks it too, as on the other platforms.
class QtButton : public QPushButton, public ButtonDriver
{
    Q_OBJECT

public:
    QtButton(QWidget *window, const ButtonLayout &layout, ButtonEvents &events);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
