/*
 * Wraps a BUTTON control and reports its clicks to ButtonEvents. A window property leads from the
 * handle back to the object, for the subclass procedure and for the parent's WM_COMMAND alike. The
 * control's own clicks come back through the parent, which calls press(); Enter is caught in
 * handleMessage, which passes what it does not answer to the control's former procedure. The
 * parent object must outlive the button, whose destructor still calls it.
 */
#include "win32button.h"

#include "accessiblewindow.h"
#include "dpi.h"
#include "errors.h"
#include "win32controlparent.h"
#include "winstring.h"

namespace {

// Marks the window property that leads from a button's window to its Win32Button.
constexpr wchar_t buttonProperty[] = L"juliaset.TButton";

} // namespace

Win32Button::Win32Button(Win32ControlParent &window, HFONT font, const ButtonLayout &layout,
                         ButtonEvents &events, ErrorSink &errors)
    : m_window(window)
    , m_layout(layout)
    , m_events(events)
    , m_errors(errors)
{
    m_handle = CreateWindowExW(0, L"BUTTON", WinString::toWide(layout.caption).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                               window.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_handle)
        throw PlatformError("Cannot create a button");
    // Set before the procedure is replaced: subclassProcedure finds the button by this property
    // and would otherwise give the control's messages to DefWindowProcW.
    SetPropW(m_handle, buttonProperty, this);
    if (font)
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    m_buttonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
    place();
}

Win32Button::~Win32Button()
{
    // Off the parent's list before DestroyWindow sends any messages. If the parent's window went
    // first, WM_NCDESTROY has already cleared m_handle and nothing is left to destroy.
    m_window.forget(this);
    if (m_handle)
        DestroyWindow(m_handle);
}

Win32Button *Win32Button::fromHandle(HWND window)
{
    return static_cast<Win32Button *>(GetPropW(window, buttonProperty));
}

// The parent's dpi() must already give the new value, since place() reads it.
void Win32Button::applyDpi(HFONT font)
{
    if (font)
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    place();
}

void Win32Button::place()
{
    const Bounds &bounds = m_layout.bounds;
    const RECT frame
        = Dpi::toDevice(bounds.left, bounds.top, bounds.width, bounds.height, m_window.dpi());
    SetWindowPos(m_handle, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Win32Button::subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    Win32Button *button = fromHandle(window);
    if (!button) // not ours any more: only the last messages of its destruction
        return DefWindowProcW(window, message, wParam, lParam);
    return runGuarded(button->m_errors, LRESULT(0),
                      [&] { return button->handleMessage(message, wParam, lParam); });
}

LRESULT Win32Button::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = m_handle;
    const WNDPROC buttonProcedure = m_buttonProcedure;
    switch (message) {
    case WM_KEYDOWN:
        // A BUTTON outside a dialog leaves Enter alone; a focused button takes it here.
        if (wParam == VK_RETURN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
            press();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;
        break;
    // Only the low 32 bits of lParam count: 0xFFFFFFFC, sign-extended to 64 bits or not, becomes
    // -4, which is OBJID_CLIENT. A zero answer falls through to the control's own.
    case WM_GETOBJECT:
        // Named as the program names it, which need not be its caption.
        if (LONG(DWORD(lParam)) == LONG(OBJID_CLIENT) && !m_layout.accessibleName.empty())
            if (const LRESULT result
                = AccessibleWindow::answer(window, wParam, nullptr, m_layout.accessibleName))
                return result;
        break;
    // The control's last message. It must still reach the old procedure, hence the local copy of
    // the handle, taken before m_handle is cleared.
    case WM_NCDESTROY:
        RemovePropW(window, buttonProperty);
        m_handle = nullptr;
        break;
    default:
        break;
    }
    return CallWindowProcW(buttonProcedure, window, message, wParam, lParam);
}
