/*
 * Moves the window to its Left and Top properties, but only when both are set.
 */
#include "tform.h"

#include <QVariant>

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{
}

void TForm::applyStoredPosition()
{
    const QVariant left = property("Left");
    const QVariant top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
}
