#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayoutbinder.h"
#include "tobject.h"

#include <QWidget>

#include <string>
#include <string_view>

class FormOwner;

// A top-level window built from its stored layout. The layout's Left and Top give the window's
// position on the screen, its geometry the client size. Its controls' events are run as its own
// (ControlHost): their errors go to the application that owned the form when it was made.
class TForm : public QWidget, public TObject, private StoredLayoutTarget, private ControlHost
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    // The class the form was built as (TForm1) and its stored name (Form1).
    const std::string &className() const { return m_className; }
    std::string name() const { return objectName().toStdString(); }
    int clientWidth() const { return width(); }
    int clientHeight() const { return height(); }
    // A stored property that means nothing to the window itself, such as LCLVersion, as text.
    std::string storedProperty(std::string_view propertyName) const;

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

    void reportError(std::exception_ptr error) noexcept override;
    void presentPictures() noexcept override;

    FormOwner *m_owner;
    std::string m_className;
};
