#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayout.h"
#include "storedlayoutbinder.h"
#include "tobject.h"
#include "windowdriver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TApplication;
class TButton;
class TPaintBox;

// A top-level window built from its stored layout: its client size is the stored geometry's, its
// place on the screen the stored Left and Top, its caption the stored windowTitle. It owns its
// controls, keeps the stored properties that mean nothing to its window as text, and hands its
// controls' errors to the application that owned it when it was made.
class TForm : public TObject, private StoredLayoutTarget, private ControlHost
{
public:
    ~TForm() override;

    // The class the form was built as (TForm1) and its stored name (Form1).
    const std::string &className() const { return m_className; }
    const std::string &name() const { return m_name; }
    // A stored property that means nothing to the window itself, such as LCLVersion, as text.
    std::string storedProperty(std::string_view propertyName) const
    {
        return m_storedProperties.text(propertyName);
    }

    void show();
    // Closes the window, as its close button does.
    void close();
    // In 96-DPI units.
    int clientWidth() const;
    int clientHeight() const;

    // The platform's window, for the platform's own code and its tests; null until the layout
    // has made it.
    WindowDriver *windowDriver() const { return m_window.get(); }

protected:
    // Made by the application's createForm, or directly while an application exists: raises
    // PlatformError without one.
    TForm();

    // Builds the form from the layout stored under its class name in capitals (TFORM1), with
    // its controls in the published fields and their events bound to the published methods.
    // Raises PlatformError if the layout is missing or does not fit the form.
    void loadStoredLayout(const char *className, const Published &published);

private:
    void applyForm(const StoredObject &form) override;
    TObject *createControl(const StoredObject &object) override;
    bool bindEvent(TObject *control, const std::string &event, TNotifyEvent handler) override;
    void reportError(std::exception_ptr error) noexcept override;
    void presentPictures() noexcept override;

    TApplication *m_application;
    std::string m_className;
    std::string m_name;
    StoredTextProperties m_storedProperties;
    std::unique_ptr<WindowDriver> m_window; // goes after the controls made on it
    std::vector<std::unique_ptr<TObject>> m_controls;
    std::vector<TButton *> m_buttons;
    std::vector<TPaintBox *> m_paintBoxes;
};
