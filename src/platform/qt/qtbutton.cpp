#include "qtbutton.h"

#include <QKeyEvent>

QtButton::QtButton(QWidget *window, const ButtonSpec &spec, ButtonEvents &events)
    : QPushButton(window)
{
    setObjectName(QString::fromStdString(spec.name));
    setGeometry(spec.bounds.left, spec.bounds.top, spec.bounds.width, spec.bounds.height);
    setText(QString::fromStdString(spec.caption));
    if (!spec.accessibleName.empty())
        setAccessibleName(QString::fromStdString(spec.accessibleName));
    if (!spec.accessibleDescription.empty())
        setAccessibleDescription(QString::fromStdString(spec.accessibleDescription));
    connect(this, &QPushButton::clicked, this, [&events] { events.pressed(); });
}

void QtButton::keyPressEvent(QKeyEvent *event)
{
    // Outside dialogs Qt leaves Enter to the default button; a focused button takes it here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
