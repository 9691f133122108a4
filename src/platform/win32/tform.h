#pragma once

#include "formowner.h"
#include "formpolicy.h"
#include "xmllitereader.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TButton;
class TPaintBox;

// A top-level window built from its stored layout: a sizeable frame with the usual title-bar
// buttons, placed where the layout's Left and Top say, with the client size of its geometry.
// The layout is in 96-DPI units, laid out at the DPI of the window's monitor and again whenever
// the window moves to a monitor of another DPI; the client size it reports is in those units.
// The window exists from the moment the layout is loaded; it is shown by show(). Its controls'
// events are run as its own (ControlHost): their errors go to the application that owned the
// form when it was made.
class TForm : public FormPolicy<TForm, TButton, TPaintBox, FormOwner>
{
public:
    ~TForm() override;

    // The window, or null once it has been destroyed.
    HWND handle() const { return m_handle; }

    void show();
    void close();
    int clientWidth() const;
    int clientHeight() const;
    // The DPI the window is laid out at.
    int dpi() const { return m_dpi; }
    // Its paint boxes, which have no windows of their own, for what finds them (accessibility).
    using FormPolicy::paintBoxes;
    // The form of a window, or null if the window is none of ours or has gone.
    static const TForm *fromWindow(HWND window);

protected:
    TForm();

private:
    friend class FormPolicy<TForm, TButton, TPaintBox, FormOwner>;

    // The primitives of the form's policy (formpolicy.h). The layout is an RCDATA resource; the
    // window is made once it is read, before any of it is applied.
    using LayoutReader = XmlLiteReader;
    std::vector<unsigned char> storedLayoutDocument(const std::string &resource) const;
    void layoutRead() { createWindow(); }
    bool applyWindowProperty(const StoredProperty &property);
    std::unique_ptr<TButton> makeButton(const StoredObject &object);
    std::unique_ptr<TPaintBox> makePaintBox(const StoredObject &object,
                                            std::string noDeviceContextError);

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createWindow();
    void paint();
    void changeDpi(int dpi, const RECT &suggestedFrame);

    HWND m_handle = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
    HWND m_focusControl = nullptr; // takes the focus whenever the window is activated
};
