/*
 * Runs a top-level window: registers its class, creates it hidden at the layout's size, and turns
 * its messages into button presses, painting, focus moves and DPI changes. windowProcedure finds
 * the object through the window's user data and passes each message to handleMessage under an
 * error guard. Buttons and paint areas belong to the callers of createButton and createPaintArea;
 * the window keeps plain pointers, which their destructors take back through forget(), so the
 * window object must outlive them. m_handle is null once the system window has gone.
 */
#include "win32window.h"

#include "accessiblewindow.h"
#include "dpi.h"
#include "errors.h"
#include "win32button.h"
#include "win32paintarea.h"
#include "winstring.h"

#include <algorithm>

namespace {

// No WS_VISIBLE, so the window stays hidden until show(). WS_CLIPCHILDREN keeps the window's own
// painting off the buttons. Both styles also go to Dpi::frameFor, which must reckon with the frame
// the window really has.
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;

constexpr UINT dpiChangedMessage = 0x02E0; // WM_DPICHANGED, Windows 8.1 on

} // namespace

Win32Window::Win32Window(const WindowLayout &layout, ErrorSink &errors,
                         std::function<void(const Win32Window &)> destroyed, HICON icon,
                         HICON smallIcon)
    : m_errors(errors)
    , m_destroyed(std::move(destroyed))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring windowClass = WinString::toWide(layout.className);
    WNDCLASSEXW registered {};
    registered.cbSize = sizeof registered;
    // A class can be registered only once per module, so a second window with the same class name
    // reuses the first one's, icons included.
    if (!GetClassInfoExW(instance, windowClass.c_str(), &registered)) {
        WNDCLASSEXW description {};
        description.cbSize = sizeof description;
        description.lpfnWndProc = windowProcedure;
        description.hInstance = instance;
        description.hIcon = icon;
        description.hIconSm = smallIcon;
        description.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        // A system colour stands in for a brush as its index plus one. Win32PaintArea fills the
        // undrawn parts of a picture with the same COLOR_BTNFACE, so they match the window around
        // them.
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        description.lpszClassName = windowClass.c_str();
        if (!RegisterClassExW(&description))
            throw PlatformError("Cannot register the window class " + layout.className);
    }
    // The result is only tested: windowProcedure has already stored the handle in m_handle, on
    // WM_NCCREATE, from the pointer passed as the last argument.
    if (!CreateWindowExW(windowExStyle, windowClass.c_str(),
                         WinString::toWide(layout.title).c_str(), windowStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                         this))
        throw PlatformError("Cannot create the window of " + layout.className);
    // Known only now that the window is on some monitor. Both members are set before the move
    // below, which may itself bring a DPI change and so a call of changeDpi.
    m_dpi = Dpi::ofWindow(m_handle);
    m_font = Dpi::createMessageFont(m_dpi);

    // The client size, with the frame on top; Left and Top place the frame on the screen, in
    // the same units.
    const RECT frame = Dpi::frameFor(layout.client.width, layout.client.height, windowStyle,
                                     windowExStyle, m_dpi);
    RECT placed {};
    GetWindowRect(m_handle, &placed);
    // A missing Left or Top keeps the place the system chose. At 144 DPI a Left of 100 becomes 150
    // pixels.
    const int left = layout.left ? Dpi::toDevice(*layout.left, m_dpi) : int(placed.left);
    const int top = layout.top ? Dpi::toDevice(*layout.top, m_dpi) : int(placed.top);
    SetWindowPos(m_handle, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Win32Window::~Win32Window()
{
    // Keeps WM_DESTROY from calling m_destroyed, which is for windows that go by other means than
    // this destructor.
    m_destroying = true;
    if (m_handle)
        DestroyWindow(m_handle);
    // Only after the window and its child buttons, which draw with this font, have gone.
    if (m_font)
        DeleteObject(m_font);
}

std::unique_ptr<ButtonDriver> Win32Window::createButton(const ButtonLayout &layout,
                                                        ButtonEvents &events)
{
    auto button = std::make_unique<Win32Button>(*this, m_font, layout, events, m_errors);
    m_buttons.push_back(button.get());
    return button;
}

// The order of creation is the order of painting, so a later area covers an earlier one where they
// overlap; it also gives the index that graphic() takes.
std::unique_ptr<PaintAreaDriver> Win32Window::createPaintArea(const PaintAreaLayout &layout,
                                                              Picture &picture)
{
    auto paintArea = std::make_unique<Win32PaintArea>(*this, layout, picture);
    m_paintAreas.push_back(paintArea.get());
    return paintArea;
}

void Win32Window::forget(const Win32Button *button) noexcept
{
    m_buttons.erase(std::remove(m_buttons.begin(), m_buttons.end(), button), m_buttons.end());
}

void Win32Window::forget(const Win32PaintArea *paintArea) noexcept
{
    m_paintAreas.erase(std::remove(m_paintAreas.begin(), m_paintAreas.end(), paintArea),
                       m_paintAreas.end());
}

void Win32Window::show()
{
    if (!m_handle)
        return;
    ShowWindow(m_handle, SW_SHOWNORMAL);
    // Paints at once instead of waiting for the message loop to get to WM_PAINT.
    UpdateWindow(m_handle);
    if (const HWND focus = focusControl())
        SetFocus(focus);
}

// Takes the same way as the user's close: handleMessage leaves WM_CLOSE to DefWindowProcW, which
// destroys the window, so m_destroyed is called too.
void Win32Window::close()
{
    if (m_handle)
        SendMessageW(m_handle, WM_CLOSE, 0, 0);
}

ClientSize Win32Window::clientSize() const
{
    const SIZE units = Dpi::clientUnits(m_handle, m_dpi);
    return { int(units.cx), int(units.cy) };
}

HWND Win32Window::focusControl() const
{
    for (const Win32Button *button : m_buttons)
        if (button->tabOrder() == 0)
            return button->handle();
    return nullptr;
}

// The index is not checked and must be below the number of paint areas. The rectangle is in device
// pixels of the client area.
AccessibleGraphic Win32Window::graphic(std::size_t index) const
{
    const Win32PaintArea &area = *m_paintAreas[index];
    return { area.accessibleName(), area.accessibleDescription(), area.onScreen() };
}

const AccessibleGraphics *Win32Window::graphicsOf(HWND window)
{
    // Only windows of our own procedure carry one in their user data.
    if (!IsWindow(window)
        || reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC)) != windowProcedure)
        return nullptr;
    // Read back as Win32Window, the type whose pointer was stored; the return then converts it to
    // the base. After WM_NCDESTROY the user data is 0 and the result null.
    const auto *found
        = reinterpret_cast<const Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return found;
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *created
            = static_cast<Win32Window *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        created->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and for any after
    // WM_NCDESTROY.
    auto *found = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!found)
        return DefWindowProcW(window, message, wParam, lParam);
    // No error may unwind through the system's code that called us.
    return runGuarded(found->m_errors, LRESULT(0),
                      [&] { return found->handleMessage(message, wParam, lParam); });
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // lParam is the control's handle, and 0 for menus and accelerators.
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            if (Win32Button *button = Win32Button::fromHandle(reinterpret_cast<HWND>(lParam))) {
                button->press();
                return 0;
            }
        }
        break;
    case WM_PAINT:
        paint();
        return 0;
    // Each activation puts the focus on the button of tab order 0. DefWindowProcW would give it to
    // the window itself.
    case WM_ACTIVATE:
        if (const HWND focus = focusControl(); focus && LOWORD(wParam) != WA_INACTIVE) {
            SetFocus(focus);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (const HWND focus = focusControl()) {
            SetFocus(focus);
            return 0;
        }
        break;
    case WM_GETOBJECT:
        // The paint areas have no windows for the system to find: the client object names them.
        if (LONG(DWORD(lParam)) == LONG(OBJID_CLIENT) && !m_paintAreas.empty())
            if (const LRESULT result = AccessibleWindow::answer(m_handle, wParam, graphicsOf, {}))
                return result;
        break;
    case dpiChangedMessage:
        changeDpi(LOWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DESTROY:
        if (!m_destroying)
            m_destroyed(*this);
        break;
    // The window's last message: the links are cut in both directions, and the local copy of the
    // handle serves the final call. With m_handle null, the destructor, show() and close() leave
    // the window alone.
    case WM_NCDESTROY: {
        const HWND window = m_handle;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_handle = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

// Moved to a monitor of another DPI: the same layout at the new scale, in the frame Windows
// suggests, which keeps the client size in units.
void Win32Window::changeDpi(int dpi, const RECT &suggestedFrame)
{
    // Set first, because applyDpi() lays each button out by dpi().
    m_dpi = dpi > 0 ? dpi : Dpi::standard;
    const HFONT font = Dpi::createMessageFont(m_dpi);
    for (Win32Button *button : m_buttons)
        button->applyDpi(font);
    // The old font goes only after the buttons have been given the new one: WM_SETFONT makes no
    // copy, so a control goes on using the handle it was given.
    if (m_font)
        DeleteObject(m_font);
    m_font = font;
    SetWindowPos(m_handle, nullptr, suggestedFrame.left, suggestedFrame.top,
                 suggestedFrame.right - suggestedFrame.left,
                 suggestedFrame.bottom - suggestedFrame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Everything is erased and redrawn, as the paint areas have moved and changed scale as well.
    InvalidateRect(m_handle, nullptr, TRUE);
}

void Win32Window::paint()
{
    PAINTSTRUCT paintStruct;
    // BeginPaint also marks the window as painted; without it WM_PAINT would come again and again.
    // It has the background erased where needed, before the areas draw over it.
    const HDC dc = BeginPaint(m_handle, &paintStruct);
    if (!dc)
        return;
    for (Win32PaintArea *paintArea : m_paintAreas)
        paintArea->paint(dc);
    EndPaint(m_handle, &paintStruct);
}
