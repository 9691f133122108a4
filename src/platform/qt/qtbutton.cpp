/*
 * Builds a push button from its layout and turns Qt's clicks and a plain Enter into one call,
 * events.pressed().
 */
#include "qtbutton.h"

#include <QKeyEvent>

QtButton::QtButton(QWidget *window, const ButtonLayout &layout, ButtonEvents &events)
    : QPushButton(window)
{
    setObjectName(QString::fromStdString(layout.name));
    setGeometry(layout.bounds.left, layout.bounds.top, layout.bounds.width, layout.bounds.height);
    setText(QString::fromStdString(layout.caption));
    if (!layout.accessibleName.empty())
        setAccessibleName(QString::fromStdString(layout.accessibleName));
    if (!layout.accessibleDescription.empty())
        setAccessibleDescription(QString::fromStdString(layout.accessibleDescription));
    // The lambda keeps a reference, so events must outlive the button.
    connect(this, &QPushButton::clicked, this, [&events] { events.pressed(); });
}

void QtButton::keyPressEvent(QKeyEvent *event)
{
    // Outside dialogs Qt leaves Enter to the default button; a focused button takes it here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Emits clicked() as the mouse does, and does nothing on a disabled button. Keypad Enter
        // carries KeypadModifier, hence the mask; Shift+Enter goes to the base class.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
