/*
 * Routes presses, Enter included, through Qt's clicked signal into dispatchClick(), which hands
 * them to runOnClick() with the host.
 */
#include "tbutton.h"

#include "backendcontract.h"
#include "storedvariant.h"

#include <QKeyEvent>

static_assert(BackendContract::PushButton<TButton>);

TButton::TButton(QWidget *parent, ControlHost &host)
    : QPushButton(parent)
    , m_host(host)
{
    connect(this, &QPushButton::clicked, this, &TButton::dispatchClick);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Outside dialogs Qt leaves Enter to the default button; a focused button takes it here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Emits clicked, so Enter ends up in dispatchClick() too. The keypad's Enter carries
        // KeypadModifier, which the test masks out; with Shift or Ctrl held, the key goes on to
        // QPushButton.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::dispatchClick()
{
    runOnClick(m_host, *this);
}

void TButton::applyStoredProperty(const StoredProperty &property)
{
    setStoredProperty(*this, property);
}
