#pragma once

#include <QWidget>

// A top-level window built from a stored layout. The layout's Left and Top properties give the
// window's position on the screen; its geometry gives the client size.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

protected:
    // Call after the stored layout has been set up.
    void applyStoredPosition();
};
