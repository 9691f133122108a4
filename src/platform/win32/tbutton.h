#pragma once

#include "controlhost.h"
#include "published.h"
#include "storedlayout.h"
#include "tobject.h"

#include <windows.h>

#include <string>

// A push button, a real BUTTON control. Its OnClick handler runs on a click by mouse, Space, or
// Enter while it has the focus, and on click(). Its geometry is kept in 96-DPI units and laid
// out at its form's DPI. The press runs as an event of its form's
// (runControlEvent): what it drew is presented when it ends, and an error escaping it goes to
// the form from here, so it never unwinds through the system's code.
class TButton : public TObject
{
public:
    // formDpi is the form's own slot for the DPI it is laid out at.
    TButton(HWND parent, HFONT font, const int &formDpi, ControlHost &host, std::string name);
    ~TButton() override;

    TNotifyEvent OnClick;

    // Runs OnClick, as a click does.
    void click();

    const std::string &name() const { return m_name; }
    // In 96-DPI units.
    int width() const { return m_bounds.width; }
    int height() const { return m_bounds.height; }
    HWND handle() const { return m_handle; }
    // The button of a window handle, or null if it is none of ours.
    static TButton *fromHandle(HWND window);
    void applyStoredProperty(const StoredProperty &property);
    // Lays the button out again at the form's DPI, with the font for it.
    void applyDpi(HFONT font);

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void place();

    const int &m_formDpi;
    ControlHost &m_host;
    std::string m_name;
    StoredRect m_bounds;
    HWND m_handle = nullptr;
    WNDPROC m_buttonProcedure = nullptr;
};
