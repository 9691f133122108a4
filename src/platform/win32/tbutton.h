#pragma once

#include "published.h"
#include "storedlayout.h"

#include <windows.h>

// A push button, a real BUTTON control. Its OnClick handler runs on a click by mouse, Space, or
// Enter while it has the focus. An error escaping the handler goes to the application object
// from here, so it never unwinds through the system's code.
class TButton : public TObject
{
public:
    TButton(HWND parent, HFONT font);
    ~TButton() override;

    TNotifyEvent OnClick;

    // Runs OnClick, as a click does.
    void click();

    HWND handle() const { return m_handle; }
    // The button of a window handle, or null if it is none of ours.
    static TButton *fromHandle(HWND window);
    void applyStoredProperty(const StoredProperty &property);

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);

    HWND m_handle = nullptr;
    WNDPROC m_buttonProcedure = nullptr;
};
