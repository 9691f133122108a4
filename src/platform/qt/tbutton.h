#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayout.h"
#include "tobject.h"

#include <QPushButton>

#include <string>

// A push button whose OnClick handler runs on a click by mouse, Space, or Enter while it has
// the focus, and on click(). The press runs as an event of its form's (runControlEvent): what it
// drew is presented when it ends, and an error escaping it goes to the form from here, so it
// never unwinds through the toolkit's own event code.
class TButton : public QPushButton, public TObject
{
    Q_OBJECT

public:
    TButton(QWidget *parent, ControlHost &host);

    TNotifyEvent OnClick;

    std::string name() const { return objectName().toStdString(); }
    // A stored property, as the Qt property of its name.
    void applyStoredProperty(const StoredProperty &property);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dispatchClick();

    ControlHost &m_host;
};
