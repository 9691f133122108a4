#include "tbutton.h"

#include "tapplication.h"

#include <QKeyEvent>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &TButton::dispatchClick);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Outside dialogs Qt leaves Enter to the default button; a focused button takes it here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::dispatchClick()
{
    try {
        emit OnClick();
    } catch (...) {
        if (!Application)
            throw;
        Application->handleException(std::current_exception());
    }
}
