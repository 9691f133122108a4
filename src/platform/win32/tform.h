#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayoutbinder.h"
#include "tobject.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class FormOwner;
class TButton;
class TPaintBox;

// A top-level window built from its stored layout: a sizeable frame with the usual title-bar
// buttons, placed where the layout's Left and Top say, with the client size of its geometry.
// The layout is in 96-DPI units, laid out at the DPI of the window's monitor and again whenever
// the window moves to a monitor of another DPI; the client size it reports is in those units.
// The window exists from the moment the layout is loaded; it is shown by show(). Its controls'
// events are run as its own (ControlHost): their errors go to the application that owned the
// form when it was made.
class TForm : public TObject, private StoredLayoutTarget, private ControlHost
{
public:
    ~TForm() override;

    // The class the form was built as (TForm1) and its stored name (Form1).
    const std::string &className() const { return m_className; }
    const std::string &name() const { return m_name; }
    // The window, or null once it has been destroyed.
    HWND handle() const { return m_handle; }

    void show();
    void close();
    int clientWidth() const;
    int clientHeight() const;
    // The DPI the window is laid out at.
    int dpi() const { return m_dpi; }
    // Its paint boxes, which have no windows of their own, for what finds them (accessibility).
    const std::vector<TPaintBox *> &paintBoxes() const { return m_paintBoxes; }
    // The form of a window, or null if the window is none of ours or has gone.
    static const TForm *fromWindow(HWND window);
    // A stored property that means nothing to the window itself, such as LCLVersion, as text.
    std::string storedProperty(std::string_view propertyName) const;

protected:
    TForm();

    // Builds the form from the layout stored in the RCDATA resource of its class name in
    // capitals (TFORM1), with its controls in the published fields and their events bound to
    // the published methods. Raises PlatformError if the layout is missing or does not fit.
    void loadStoredLayout(const char *className, const Published &published);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createWindow();
    void paint();
    void changeDpi(int dpi, const RECT &suggestedFrame);

    void applyFormName(const std::string &name) override;
    void applyFormProperty(const StoredProperty &property) override;
    TObject *createControl(const StoredObject &object) override;
    bool bindEvent(TObject *control, const std::string &event, TNotifyEvent handler) override;

    void reportError(std::exception_ptr error) noexcept override;
    void presentPictures() noexcept override;

    FormOwner *m_owner;
    HWND m_handle = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
    std::string m_className;
    std::string m_name;
    std::vector<std::unique_ptr<TObject>> m_controls;
    std::vector<TButton *> m_buttons;
    std::vector<TPaintBox *> m_paintBoxes;
    StoredTextProperties m_storedProperties;
    HWND m_focusControl = nullptr; // takes the focus whenever the window is activated
};
