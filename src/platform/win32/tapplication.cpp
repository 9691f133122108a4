#include "tapplication.h"

#include "backendcontract.h"
#include "dllsearch.h"
#include "systemlibrary.h"
#include "winstring.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>

static_assert(BackendContract::ApplicationObject<TApplication, TForm>);

TApplication::TApplication(int &, char **)
    : ApplicationPolicy(this)
{
    DllSearch::restrictToSystemFolder();
    // A single-threaded apartment on the one GUI thread, as the system's accessibility objects
    // and the marshalling that hands them to screen readers need.
    m_comInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

TApplication::~TApplication()
{
    m_endingForms = true;
    destroyForms();
    if (m_comInitialized)
        CoUninitialize();
}

void TApplication::initialize()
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

int TApplication::run()
{
    TForm *form = mainForm();
    if (!form || !form->handle())
        return EXIT_FAILURE;
    form->show();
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

void TApplication::processMessages()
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

void TApplication::formDestroyed(const TForm &form) noexcept
{
    if (!m_endingForms && &form == mainForm())
        PostQuitMessage(0);
}

std::string TApplication::title() const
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

bool TApplication::askOkCancel(const std::string &text)
{
    const TForm *form = mainForm();
    const HWND owner = form && IsWindow(form->handle()) ? form->handle() : nullptr;
    return MessageBoxW(owner, WinString::toWide(text).c_str(), WinString::toWide(title()).c_str(),
                       MB_OKCANCEL | MB_ICONERROR)
        != IDCANCEL;
}

void TApplication::endNow()
{
    std::_Exit(EXIT_FAILURE);
}
