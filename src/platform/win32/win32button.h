#pragma once

#include "buttondriver.h"
#include "controllayouts.h"
#include "errorguard.h"

#include <windows.h>

#include <string>

class Win32ControlParent;

// A button of the Win32 driver: a BUTTON control, laid out at its window's DPI. Windows clicks
// it for a mouse click and Space; Enter while it has the focus clicks it too, as on the other
// platforms. A screen reader names it by the layout's accessible name.
class Win32Button : public ButtonDriver
{
public:
    Win32Button(Win32ControlParent &window, HFONT font, const ButtonLayout &layout,
                ButtonEvents &events, ErrorSink &errors);
    ~Win32Button() override;

    HWND handle() const { return m_handle; }
    int tabOrder() const { return m_layout.tabOrder; }
    // The button of a window handle, or null if it is none of ours.
    static Win32Button *fromHandle(HWND window);
    // A click, as the window hears of it.
    void press() { m_events.pressed(); }
    // Lays the button out again at its window's DPI, with the font for it.
    void applyDpi(HFONT font);

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void place();

    Win32ControlParent &m_window;
    ButtonLayout m_layout;
    ButtonEvents &m_events;
    ErrorSink &m_errors;
    HWND m_handle = nullptr;
    WNDPROC m_buttonProcedure = nullptr;
};
