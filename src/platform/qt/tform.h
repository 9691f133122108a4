#pragma once

#include "published.h"
#include "storedlayoutbinder.h"

#include <QWidget>

#include <string>

// A top-level window built from its stored layout. The layout's Left and Top give the window's
// position on the screen, its geometry the client size.
class TForm : public QWidget, private StoredLayoutTarget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    // The class the form was built as: TForm1.
    const std::string &className() const { return m_className; }

protected:
    // Builds the form from the layout stored under its class name in capitals (TFORM1), with
    // its controls in the published fields and their events bound to the published methods.
    // Raises PlatformError if the layout is missing or does not fit the form.
    void loadStoredLayout(const char *className, const Published &published);

private:
    void applyFormName(const std::string &name) override;
    void applyFormProperty(const StoredProperty &property) override;
    TObject *createControl(const StoredObject &object) override;
    bool bindEvent(TObject *control, const std::string &event, TNotifyEvent handler) override;

    std::string m_className;
};
