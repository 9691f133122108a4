#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayoutbinder.h"
#include "tobject.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FormOwner;
class TPaintBox;

// The page, built from its stored layout: the document's title is the form's caption, the
// viewport its client area, and its controls are elements placed where the layout says, shown
// by show(). Its controls' events are run as its own (ControlHost): their errors go to the
// application that owned the form when it was made.
class TForm : public TObject, private StoredLayoutTarget, private ControlHost
{
public:
    ~TForm() override;

    // The class the form was built as (TForm1) and its stored name (Form1).
    const std::string &className() const { return m_className; }
    const std::string &name() const { return m_name; }

    void show();
    // Ends the program, as closing its window does on the desktop.
    void close();
    int clientWidth() const;
    int clientHeight() const;
    // A stored property that means nothing to the page itself, such as LCLVersion, as text.
    std::string storedProperty(std::string_view propertyName) const;

protected:
    TForm();

    // Builds the form from the layout embedded under its class name in capitals (TFORM1), with
    // its controls in the published fields and their events bound to the published methods.
    // Raises PlatformError if the layout is missing or does not fit.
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
    std::string m_name;
    std::vector<std::unique_ptr<TObject>> m_controls;
    std::vector<std::string> m_controlNames;
    std::vector<TPaintBox *> m_paintBoxes;
    StoredTextProperties m_storedProperties;
    std::string m_focusControl; // the first button, which has the focus when shown
};
