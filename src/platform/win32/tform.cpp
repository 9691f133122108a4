/*
 * Creates and runs the form's window. Once the layout is read, createWindow() makes the window and
 * fixes its DPI and font, which the stored properties and the controls made afterwards depend on.
 * The window's user data leads windowProcedure back to the form from WM_NCCREATE until
 * WM_NCDESTROY, and handleMessage does the work under the error guard. Buttons are child windows
 * that report clicks by WM_COMMAND, while paint boxes have no window and are drawn in the form's
 * WM_PAINT. Controls hold references to the form's DPI, so a change is seen by them at once.
 */
#include "tform.h"

#include "backendcontract.h"
#include "dpi.h"
#include "errors.h"
#include "formaccessible.h"
#include "formowner.h"
#include "tbutton.h"
#include "tpaintbox.h"
#include "winstring.h"

#include <span>

namespace {

// WS_CLIPCHILDREN keeps the form's own painting off the buttons, which are child windows.
constexpr DWORD formStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD formExStyle = WS_EX_CONTROLPARENT;

constexpr UINT dpiChangedMessage = 0x02E0; // WM_DPICHANGED, Windows 8.1 on

} // namespace

static_assert(BackendContract::Window<TForm>);

TForm::TForm() = default;

TForm::~TForm()
{
    // The controls go first, while their parent window still exists, and the font last, when no
    // button uses it. DestroyWindow sends WM_DESTROY and WM_NCDESTROY back into this object, so
    // the members those messages touch must still be alive.
    destroyControls();
    if (m_handle)
        DestroyWindow(m_handle);
    if (m_font)
        DeleteObject(m_font);
}

std::vector<unsigned char> TForm::storedLayoutDocument(const std::string &resource) const
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, WinString::toWide(resource).c_str(),
                                      MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto *data = static_cast<const unsigned char *>(loaded ? LockResource(loaded) : nullptr);
    // A missing resource gives an empty document. Otherwise the bytes are copied out, since the
    // locked memory belongs to the module and is not freed here.
    if (!data)
        return {};
    return { data, data + SizeofResource(module, found) };
}

void TForm::createWindow()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring windowClass = WinString::toWide(className());
    WNDCLASSEXW registered {};
    registered.cbSize = sizeof registered;
    // A window class is registered once per process under the form's class name. A second form of
    // the same class finds it and reuses it, along with the icons it was registered with.
    if (!GetClassInfoExW(instance, windowClass.c_str(), &registered)) {
        WNDCLASSEXW description {};
        description.cbSize = sizeof description;
        description.lpfnWndProc = windowProcedure;
        description.hInstance = instance;
        description.hIcon = owner() ? owner()->icon() : nullptr;
        description.hIconSm = owner() ? owner()->smallIcon() : nullptr;
        description.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        description.lpszClassName = windowClass.c_str();
        if (!RegisterClassExW(&description))
            throw PlatformError("Cannot register the window class " + className());
    }
    // The last argument carries this form to WM_NCCREATE, where m_handle is set. The returned
    // handle is therefore only tested for failure.
    if (!CreateWindowExW(formExStyle, windowClass.c_str(), L"", formStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance,
                         this))
        throw PlatformError("Cannot create the window of " + className());
    // The DPI can be asked for only once the window exists, and the font is made to match it. Both
    // must be ready before makeButton() hands them on.
    m_dpi = Dpi::ofWindow(m_handle);
    m_font = Dpi::createMessageFont(m_dpi);
}

void TForm::show()
{
    if (!m_handle)
        return;
    ShowWindow(m_handle, SW_SHOWNORMAL);
    // Paints at once instead of waiting for the message loop to reach WM_PAINT.
    UpdateWindow(m_handle);
    if (m_focusControl)
        SetFocus(m_focusControl);
}

void TForm::close()
{
    // handleMessage leaves WM_CLOSE to DefWindowProcW, which destroys the window, so m_handle is
    // normally null by the time this returns.
    if (m_handle)
        SendMessageW(m_handle, WM_CLOSE, 0, 0);
}

int TForm::clientWidth() const
{
    return int(Dpi::clientUnits(m_handle, m_dpi).cx);
}

int TForm::clientHeight() const
{
    return int(Dpi::clientUnits(m_handle, m_dpi).cy);
}

bool TForm::applyWindowProperty(const StoredProperty &property)
{
    if (const StoredRect *geometry = std::get_if<StoredRect>(&property.value);
        geometry && property.name == "geometry") {
        // The stored geometry of a top-level window is its client size; the frame comes on top.
        const RECT frame
            = Dpi::frameFor(geometry->width, geometry->height, formStyle, formExStyle, m_dpi);
        SetWindowPos(m_handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    if (property.name == "windowTitle") {
        SetWindowTextW(m_handle, WinString::toWide(storedValueText(property.value)).c_str());
        return true;
    }
    if ((property.name == "Left" || property.name == "Top")
        && std::holds_alternative<int>(property.value)) {
        // Left and Top place the outer frame on the screen, in the same units.
        RECT frame {};
        // Left and Top arrive as separate properties, so the current frame supplies the coordinate
        // that is not being set. At 144 DPI a Left of 100 moves the frame to pixel 150 and keeps
        // its top.
        GetWindowRect(m_handle, &frame);
        const int position = Dpi::toDevice(std::get<int>(property.value), m_dpi);
        SetWindowPos(m_handle, nullptr, property.name == "Left" ? position : frame.left,
                     property.name == "Top" ? position : frame.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    return false;
}

std::unique_ptr<TButton> TForm::makeButton(const StoredObject &object)
{
    auto button = std::make_unique<TButton>(m_handle, m_font, m_dpi,
                                            static_cast<ControlHost &>(*this), object.name);
    // The first button made takes the focus; later ones leave it alone. The handle is only
    // borrowed, as the button owns its window.
    if (!m_focusControl)
        m_focusControl = button->handle();
    return button;
}

std::unique_ptr<TPaintBox> TForm::makePaintBox(const StoredObject &object,
                                               std::string noDeviceContextError)
{
    // The paint box keeps references to m_handle and m_dpi themselves, so it sees the null left by
    // WM_NCDESTROY and later DPI changes.
    return std::make_unique<TPaintBox>(m_handle, m_dpi, object.name,
                                       std::move(noDeviceContextError));
}

const TForm *TForm::fromWindow(HWND window)
{
    // Only windows of our own procedure carry a form in their user data.
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC)) != windowProcedure)
        return nullptr;
    return reinterpret_cast<const TForm *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK TForm::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form
            = static_cast<TForm *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->m_handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    // Null for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and again after
    // WM_NCDESTROY has cleared it. Those get the default handling.
    auto *form = reinterpret_cast<TForm *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    // No error may unwind through the system's code that called us.
    return runGuarded(*form, LRESULT(0),
                      [&] { return form->handleMessage(message, wParam, lParam); });
}

LRESULT TForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // BN_CLICKED is 0, which is also the high word of a menu command. A nonzero lParam, the
        // control's window, tells the two apart.
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            if (TButton *button = TButton::fromHandle(reinterpret_cast<HWND>(lParam))) {
                button->click();
                return 0;
            }
        }
        break;
    case WM_PAINT:
        paint();
        return 0;
    case WM_ACTIVATE:
        // Returning without the default handling matters: DefWindowProcW would give the focus to
        // the form's own window.
        if (LOWORD(wParam) != WA_INACTIVE && m_focusControl) {
            SetFocus(m_focusControl);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (m_focusControl) {
            SetFocus(m_focusControl);
            return 0;
        }
        break;
    case WM_GETOBJECT:
        // The paint boxes have no windows for the system to find: the client object names them.
        if (LONG(DWORD(lParam)) == LONG(OBJID_CLIENT) && !paintBoxes().empty()) {
            if (FormAccessible *accessible = FormAccessible::create(m_handle)) {
                const LRESULT result = accessible->resultFor(wParam);
                accessible->Release();
                return result;
            }
        }
        break;
    case dpiChangedMessage:
        changeDpi(LOWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DESTROY:
        // The owner is told while the window and m_handle still exist. For the main form, this is
        // what makes the application post its quit message.
        if (owner())
            owner()->formDestroyed(*this);
        break;
    case WM_NCDESTROY: {
        // This is the window's last message. The handle is copied because m_handle is cleared
        // before the default handling, and clearing the user data makes fromWindow() return null
        // from here on.
        const HWND window = m_handle;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        m_handle = nullptr;
        m_focusControl = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

// Moved to a monitor of another DPI: the same layout at the new scale, in the frame Windows
// suggests, which keeps the client size in units.
void TForm::changeDpi(int dpi, const RECT &suggestedFrame)
{
    // Must be set before the buttons are laid out, since they read it through their reference.
    m_dpi = dpi > 0 ? dpi : Dpi::standard;
    const HFONT font = Dpi::createMessageFont(m_dpi);
    for (TButton *button : buttons())
        button->applyDpi(font);
    // The old font is deleted only after the buttons have been given the new one.
    if (m_font)
        DeleteObject(m_font);
    m_font = font;
    SetWindowPos(m_handle, nullptr, suggestedFrame.left, suggestedFrame.top,
                 suggestedFrame.right - suggestedFrame.left,
                 suggestedFrame.bottom - suggestedFrame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_handle, nullptr, TRUE);
}

void TForm::paint()
{
    PAINTSTRUCT paintStruct;
    const HDC dc = BeginPaint(m_handle, &paintStruct);
    if (!dc)
        return;
    // The boxes share one device context, so a box must leave its clipping as it found it for the
    // next.
    for (TPaintBox *paintBox : paintBoxes())
        paintBox->paint(dc);
    EndPaint(m_handle, &paintStruct);
}
