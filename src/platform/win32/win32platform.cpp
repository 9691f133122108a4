#include "win32platform.h"

#include "dllsearch.h"
#include "systemlibrary.h"
#include "win32window.h"
#include "winstring.h"
#include "xmllitereader.h"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdlib>

std::unique_ptr<PlatformDriver> createPlatformDriver(int &, char **, ErrorSink &errors)
{
    return std::make_unique<Win32Platform>(errors);
}

Win32Platform::Win32Platform(ErrorSink &)
{
    DllSearch::restrictToSystemFolder();
    // A single-threaded apartment on the one GUI thread, as the system's accessibility objects
    // and the marshalling that hands them to screen readers need.
    m_comInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Win32Platform::~Win32Platform()
{
    if (m_comInitialized)
        CoUninitialize();
}

void Win32Platform::initialize()
{
    // The common controls are not imported: an imported DLL is loaded before any of our code
    // runs, and the DLLs it imports in turn from the executable's folder first. Loaded here, by
    // name so that the manifest's redirection to version 6 applies, they and what they import
    // come from the system folder. (A Windows 7 without the update that brought the flag
    // refuses it; the redirection still comes before any folder is searched.)
    HMODULE commonControls = LoadLibraryExW(L"comctl32.dll", nullptr, DllSearch::systemFolderOnly);
    if (!commonControls && GetLastError() == ERROR_INVALID_PARAMETER)
        commonControls = LoadLibraryW(L"comctl32.dll");
    using InitCommonControlsExFunction = BOOL(WINAPI *)(const INITCOMMONCONTROLSEX *);
    if (const auto initCommonControls = SystemLibrary::function<InitCommonControlsExFunction>(
            commonControls, "InitCommonControlsEx")) {
        const INITCOMMONCONTROLSEX controls { sizeof controls, ICC_STANDARD_CLASSES };
        initCommonControls(&controls);
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    m_icon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                           LR_SHARED));
    m_smallIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

std::vector<unsigned char> Win32Platform::resource(const std::string &name) const
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, WinString::toWide(name).c_str(),
                                      MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto *data = static_cast<const unsigned char *>(loaded ? LockResource(loaded) : nullptr);
    if (!data)
        return {};
    return { data, data + SizeofResource(module, found) };
}

std::unique_ptr<XmlPullReader>
Win32Platform::xmlReader(std::span<const unsigned char> document) const
{
    return std::make_unique<XmlLiteReader>(document);
}

std::unique_ptr<WindowDriver> Win32Platform::createWindow(const WindowLayout &layout,
                                                          ErrorSink &errors)
{
    return std::make_unique<Win32Window>(
        layout, errors, [this](const Win32Window &window) { windowDestroyed(window); }, m_icon,
        m_smallIcon);
}

int Win32Platform::run(WindowDriver &mainWindow)
{
    auto &window = static_cast<Win32Window &>(mainWindow);
    if (!window.handle())
        return EXIT_FAILURE;
    m_mainWindow = &window;
    window.show();
    MSG message;
    for (;;) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0)
            return int(message.wParam);
        if (result == -1)
            return EXIT_FAILURE;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Platform::processMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) { // leave it for the loop that waits for it
            PostQuitMessage(int(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Platform::windowDestroyed(const Win32Window &window) noexcept
{
    if (&window == m_mainWindow) {
        m_mainWindow = nullptr;
        PostQuitMessage(0);
    }
}

std::string Win32Platform::programName() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return WinString::toUtf8(name);
}

bool Win32Platform::askOkCancel(const std::string &title, const std::string &text,
                                WindowDriver *owner)
{
    // A message box breaks its lines at the carriage returns of the text itself.
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\n', '\r');
    const auto *window = static_cast<const Win32Window *>(owner);
    const HWND ownerWindow = window && IsWindow(window->handle()) ? window->handle() : nullptr;
    return MessageBoxW(ownerWindow, WinString::toWide(lines).c_str(),
                       WinString::toWide(title).c_str(), MB_OKCANCEL | MB_ICONERROR)
        != IDCANCEL;
}

void Win32Platform::endNow() noexcept
{
    std::_Exit(EXIT_FAILURE);
}
