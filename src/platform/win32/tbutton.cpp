/*
 * Wraps a system BUTTON by replacing its window procedure with one that finds the TButton through
 * a window property. Messages run under the host's error guard into handleMessage, which takes
 * Enter for itself and passes the rest to the original procedure. Mouse and Space clicks come back
 * through the parent form, which calls click(). Bounds stay in 96-DPI units, and place() scales
 * them by the form's current DPI, read through a reference.
 */
#include "tbutton.h"

#include "backendcontract.h"
#include "dpi.h"
#include "errors.h"
#include "winstring.h"

namespace {

// Marks the window property that leads from a button's window to its TButton.
constexpr wchar_t buttonProperty[] = L"juliaset.TButton";

} // namespace

static_assert(BackendContract::PushButton<TButton>);

TButton::TButton(HWND parent, HFONT font, const int &formDpi, ControlHost &host, std::string name)
    : m_formDpi(formDpi)
    , m_host(host)
    , m_name(std::move(name))
{
    m_handle
        = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
                          0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_handle)
        throw PlatformError("Cannot create a button");
    // The property must be set before the procedure is replaced: subclassProcedure finds the
    // button through it and treats a window without it as no longer ours.
    SetPropW(m_handle, buttonProperty, this);
    if (font)
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    m_buttonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
}

TButton::~TButton()
{
    // A window that went with its parent has already cleared m_handle in WM_NCDESTROY, so it is
    // not destroyed twice.
    if (m_handle)
        DestroyWindow(m_handle);
}

TButton *TButton::fromHandle(HWND window)
{
    return static_cast<TButton *>(GetPropW(window, buttonProperty));
}

void TButton::click()
{
    runOnClick(m_host, *this);
}

void TButton::applyStoredProperty(const StoredProperty &property)
{
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry") {
        m_bounds = *geometry;
        place();
    } else if (const std::string *text = std::get_if<std::string>(&property.value);
               text && property.name == "text")
        SetWindowTextW(m_handle, WinString::toWide(*text).c_str());
}

void TButton::applyDpi(HFONT font)
{
    if (font)
        SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The form stores its new DPI before calling applyDpi, so this scales to the new value: 80
    // units become 120 pixels at 144 DPI.
    place();
}

void TButton::place()
{
    const RECT frame
        = Dpi::toDevice(m_bounds.x, m_bounds.y, m_bounds.width, m_bounds.height, m_formDpi);
    SetWindowPos(m_handle, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TButton::subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TButton *button = fromHandle(window);
    if (!button) // not ours any more: only the last messages of its destruction
        return DefWindowProcW(window, message, wParam, lParam);
    return runGuarded(button->m_host, LRESULT(0),
                      [&] { return button->handleMessage(message, wParam, lParam); });
}

LRESULT TButton::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied first, because WM_NCDESTROY clears m_handle before the original procedure gets the
    // message.
    const HWND window = m_handle;
    const WNDPROC buttonProcedure = m_buttonProcedure;
    switch (message) {
    case WM_KEYDOWN:
        // A BUTTON outside a dialog leaves Enter alone; a focused button takes it here.
        if (wParam == VK_RETURN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
            click();
            return 0;
        }
        break;
    case WM_CHAR:
        // TranslateMessage also turns an Enter press into this character; it stops here, so the
        // BUTTON procedure does not get it.
        if (wParam == L'\r')
            return 0;
        break;
    case WM_NCDESTROY:
        RemovePropW(window, buttonProperty);
        m_handle = nullptr;
        break;
    default:
        break;
    }
    return CallWindowProcW(buttonProcedure, window, message, wParam, lParam);
}
