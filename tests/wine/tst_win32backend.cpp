// The Win32 backend as the program uses it, under Wine: the stored layout applied to real
// windows, presses by message and by key drawing MPFR's picture, and the faults a person cannot
// cause on purpose: a window whose device context cannot be had, a picture too large to
// allocate, an error and a silent abort escaping a handler, and the exit codes of OK, Cancel
// and closing. Plain C++: Qt Test is not there on Windows. Prints "N passed, N failed".
#include "Unit1.h"
#include "errors.h"
#include "expectedpixel.h"
#include "formscenarios.h"
#include "layoutfixture.h"
#include "readercases.h"
#include "storedwindow.h"
#include "tapplication.h"
#include "win32formundertest.h"
#include "win32native.h"
#include "wintestsupport.h"
#include "xmllitereader.h"

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace WinTestSupport;

// What the paint box must hold at (x, y) after a press with this client size, as 0xRRGGBB; -1
// where the press neither erases nor draws.
long expectedRgb(int x, int y, int clientWidth, int clientHeight)
{
    const std::optional<TColor> colour
        = expectedPixel(x, y, clientWidth, clientHeight, referenceCount);
    return colour ? long(redOf(*colour)) << 16 | long(greenOf(*colour)) << 8 | blueOf(*colour) : -1;
}

// The same as a GDI colour, at a point of the client, after a press at the stored client size.
COLORREF expectedColour(int clientX, int clientY)
{
    const long rgb
        = expectedRgb(clientX - StoredWindow::paintAreaLeft, clientY - StoredWindow::paintAreaTop,
                      StoredWindow::clientWidth, StoredWindow::clientHeight);
    return RGB(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff);
}

int pictureMismatches(TForm1 &form)
{
    TPaintBox &box = *form.PaintBox1;
    int wrong = 0;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            const long wanted = expectedRgb(x, y, form.clientWidth(), form.clientHeight());
            const std::uint32_t shown = box.picture().at(x, y);
            if (wanted >= 0 && shown != (0xff000000u | std::uint32_t(wanted)) && ++wrong <= 3)
                std::printf("  paint box (%d, %d) holds %08x, expected %06lx\n", x, y, shown,
                            wanted);
        }
    }
    return wrong;
}

void setClientSize(TForm1 &form, int width, int height)
{
    RECT frame { 0, 0, width, height };
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(Win32Native::handle(form), GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(Win32Native::handle(form), GWL_EXSTYLE)));
    SetWindowPos(Win32Native::handle(form), nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    pump();
}

// What the last message box showed, and the answer it got.
struct BoxSeen
{
    bool shown = false;
    std::wstring title;
    std::wstring text;
    bool hasOk = false;
    bool hasCancel = false;
    bool hasErrorIcon = false;
    HWND owner = nullptr;
    bool formTakesInput = false; // while the box was up
} boxSeen;
int boxAnswer = IDOK;

BOOL CALLBACK inspectBoxChild(HWND child, LPARAM)
{
    if (classOf(child) == L"Static") {
        if (GetWindowLongW(child, GWL_STYLE) & SS_ICON)
            boxSeen.hasErrorIcon = HICON(SendMessageW(child, STM_GETICON, 0, 0))
                == LoadIconW(nullptr, IDI_ERROR); // the system's shared icon
        else if (windowText(child).size() > boxSeen.text.size())
            boxSeen.text = windowText(child);
    }
    const int id = GetDlgCtrlID(child);
    boxSeen.hasOk |= id == IDOK;
    boxSeen.hasCancel |= id == IDCANCEL;
    return TRUE;
}

BOOL CALLBACK answerBox(HWND window, LPARAM)
{
    if (classOf(window) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    boxSeen = {};
    boxSeen.shown = true;
    boxSeen.title = windowText(window);
    boxSeen.owner = GetWindow(window, GW_OWNER);
    boxSeen.formTakesInput = Form1 && IsWindowEnabled(Win32Native::handle(*Form1));
    EnumChildWindows(window, inspectBoxChild, 0);
    PostMessageW(window, WM_COMMAND, WPARAM(boxAnswer), 0);
    return FALSE;
}

// Answers the box from inside its own modal loop, which dispatches our timer.
void CALLBACK lookForBox(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), answerBox, 0);
}

void expectDeviceContextError(const std::function<void()> &press, int line)
{
    boxSeen = {};
    boxAnswer = IDOK;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, lookForBox);
    press();
    KillTimer(nullptr, timer);
    expect(boxSeen.shown, "an error box was shown", line);
    expect(boxSeen.text
               == L"Error creating device context for Form1.TForm1.\r\rPress OK to ignore and "
                  L"risk data corruption.\rPress Cancel to kill the program.",
           "the box says that no device context could be had", line);
}

void testStoredLayout()
{
    Win32FormUnderTest::run(*Form1, 96, FormScenarios::layoutAsStored, __LINE__);
    TForm1 &form = *Form1;
    const HWND window = Win32Native::handle(form);
    EXPECT(classOf(window) == L"TForm1");
    EXPECT(windowText(window) == L"Form1");
    EXPECT(form.name() == "Form1" && form.className() == "TForm1");
    RECT frame {};
    GetWindowRect(window, &frame);
    EXPECT(frame.left == 309 && frame.top == 127);
    EXPECT(form.clientWidth() == 789 && form.clientHeight() == 640);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT((style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW);
    EXPECT(form.storedProperty("LCLVersion") == "0.9.30");

    const HWND button = Win32Native::handle(*form.Button1);
    EXPECT(GetParent(button) == window && classOf(button) == L"Button");
    EXPECT(windowText(button) == L"Draw");
    RECT bounds {};
    GetWindowRect(button, &bounds);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&bounds), 2);
    EXPECT(bounds.left == 704 && bounds.top == 8 && bounds.right == 779 && bounds.bottom == 33);
    EXPECT(GetWindowLongW(button, GWL_STYLE) & WS_TABSTOP);
    EXPECT(GetFocus() == button); // the only control that takes the focus, and it has it

    const TPaintBox &paintBox = *form.PaintBox1;
    EXPECT(paintBox.left() == 8 && paintBox.top() == 8 && paintBox.width() == 688
           && paintBox.height() == 616);
    // No window of its own: the form's client area is all there is at the paint box.
    EXPECT(ChildWindowFromPoint(window, POINT { 400, 300 }) == window);
    EXPECT(form.PaintBox1->picture().at(394, 320) == 0); // nothing drawn before a press
}

void testPressDrawsThePicture()
{
    TForm1 &form = *Form1;
    SendMessageW(Win32Native::handle(*form.Button1), BM_CLICK, 0, 0);
    EXPECT(pictureMismatches(form) == 0);
    // And the window shows it once it repaints.
    UpdateWindow(Win32Native::handle(form));
    const HDC dc = GetDC(Win32Native::handle(form));
    EXPECT(GetPixel(dc, 402, 328) == expectedColour(402, 328));
    EXPECT(GetPixel(dc, 8, 8) == expectedColour(8, 8));
    ReleaseDC(Win32Native::handle(form), dc);

    // Kept over a repaint of the whole window.
    InvalidateRect(Win32Native::handle(form), nullptr, TRUE);
    UpdateWindow(Win32Native::handle(form));
    const HDC again = GetDC(Win32Native::handle(form));
    EXPECT(GetPixel(again, 402, 328) == expectedColour(402, 328));
    ReleaseDC(Win32Native::handle(form), again);
}

// The presses every platform is tried with, by the mouse and by the keys, through the system's
// own messages, each at a client of its own.
void testPressesDrawMpfrPicture()
{
    for (const FormScenarios::PressRow &press : FormScenarios::pressRows()) {
        std::printf("  %s\n", press.name);
        Win32FormUnderTest::run(
            *Form1, 96,
            [&](FormUnderTest &form, const FormScenarios::Fail &fail) {
                FormScenarios::pressDrawsTheReferencePicture(
                    form, press.how, press.clientWidth, press.clientHeight, referenceCount, fail);
            },
            __LINE__);
    }
    setClientSize(*Form1, StoredWindow::clientWidth, StoredWindow::clientHeight);
}

void testErrorsEscapingAPress()
{
    TForm1 &form = *Form1;
    // A window that has gone: its device context cannot be had.
    TForm1 orphan;
    DestroyWindow(Win32Native::handle(orphan));
    expectDeviceContextError([&] { orphan.Button1->click(); }, __LINE__);
    EXPECT(boxSeen.title == L"tst_win32backend");
    EXPECT(boxSeen.hasOk && boxSeen.hasCancel && boxSeen.hasErrorIcon);

    // A picture too large to allocate; OK carries on.
    Win32FormUnderTest::run(
        *Form1, 96,
        [](FormUnderTest &underTest, const FormScenarios::Fail &fail) {
            FormScenarios::missingSurfaceShowsTheBoxAndOkCarriesOn(underTest, referenceCount, fail);
        },
        __LINE__);
    EXPECT(IsWindowVisible(Win32Native::handle(form)));
    EXPECT(pictureMismatches(form) == 0);

    // Any error from a handler is reported, through the click's own window procedures.
    const TNotifyEvent handler = form.Button1->OnClick;
    form.Button1->OnClick = [](TObject *) {
        throw PlatformError("Something <b>broke</b>");
    };
    boxSeen = {};
    UINT_PTR timer = SetTimer(nullptr, 0, 20, lookForBox);
    SendMessageW(Win32Native::handle(*form.Button1), BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    EXPECT(boxSeen.text.starts_with(L"Something <b>broke</b>.\r\r"));
    // Modal to the form: owned by it, which takes no clicks until the box is answered.
    EXPECT(boxSeen.owner == Win32Native::handle(form));
    EXPECT(!boxSeen.formTakesInput);
    EXPECT(IsWindowEnabled(Win32Native::handle(form)));

    // Whatever is thrown, a std::exception or not.
    form.Button1->OnClick = [](TObject *) {
        throw 42;
    };
    boxSeen = {};
    timer = SetTimer(nullptr, 0, 20, lookForBox);
    SendMessageW(Win32Native::handle(*form.Button1), BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    EXPECT(boxSeen.shown);
    EXPECT(
        boxSeen.text
        == L"\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");

    // A handler that fails after an erase and one pixel still shows both once the box is
    // answered: the erase is completed to its last row, though no write reached below row 5.
    form.Button1->OnClick = [&](TObject *) {
        TCanvas &canvas = form.PaintBox1->Canvas();
        canvas.fillRect({ 0, 0, StoredWindow::paintAreaWidth, StoredWindow::paintAreaHeight },
                        RGBToColor(0, 0, 255));
        canvas.Pixels(10, 5) = RGBToColor(0, 255, 0);
        throw PlatformError("Drawing failed");
    };
    boxSeen = {};
    timer = SetTimer(nullptr, 0, 20, lookForBox);
    SendMessageW(Win32Native::handle(*form.Button1), BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    EXPECT(boxSeen.shown);
    UpdateWindow(Win32Native::handle(form));
    const HDC dc = GetDC(Win32Native::handle(form));
    EXPECT(GetPixel(dc, StoredWindow::paintAreaLeft + 10, StoredWindow::paintAreaTop + 5)
           == RGB(0, 255, 0));
    EXPECT(GetPixel(dc, StoredWindow::paintAreaLeft + StoredWindow::paintAreaWidth - 1,
                    StoredWindow::paintAreaTop + StoredWindow::paintAreaHeight - 1)
           == RGB(0, 0, 255));
    ReleaseDC(Win32Native::handle(form), dc);

    // A silent abort shows nothing.
    form.Button1->OnClick = [](TObject *) {
        throw EAbort();
    };
    boxSeen = {};
    timer = SetTimer(nullptr, 0, 20, lookForBox);
    SendMessageW(Win32Native::handle(*form.Button1), BM_CLICK, 0,
                 0); // a box would be shown, and answered,
    pump(); // before this returns
    KillTimer(nullptr, timer);
    EXPECT(!boxSeen.shown);
    form.Button1->OnClick = handler;
}

// A form whose published field does not fit TForm1's layout: Button1 is no paint box. Its window
// and first control are made before the misfit is found.
class TMisfitForm : public TForm
{
public:
    TMisfitForm() { loadStoredLayout("TForm1", Published().field("Button1", Button1)); }
    TPaintBox *Button1 = nullptr;
};

BOOL CALLBACK countForm1Windows(HWND window, LPARAM count)
{
    if (classOf(window) == L"TForm1")
        ++*reinterpret_cast<int *>(count);
    return TRUE;
}

int form1Windows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countForm1Windows, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Like any other error: the box, OK carries on, and nothing of the half-made form is left, nor
// does its going end the program's loop.
void testErrorWhileAFormIsBuilt()
{
    const int windows = form1Windows();
    boxSeen = {};
    boxAnswer = IDOK;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, lookForBox);
    TMisfitForm *misfit = nullptr;
    Application->createForm(misfit);
    KillTimer(nullptr, timer);
    EXPECT(boxSeen.shown);
    EXPECT(boxSeen.text.starts_with(
        L"Stored layout of TForm1: the field Button1 is not a TButton.\r\r"));
    EXPECT(!misfit);
    EXPECT(form1Windows() == windows);
    MSG quit {};
    EXPECT(!PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    SendMessageW(Win32Native::handle(*Form1->Button1), BM_CLICK, 0, 0);
    EXPECT(pictureMismatches(*Form1) == 0);
}

// Every layout the other readers refuse, XmlLite's errors among them, is refused here too, and
// for the same reason, never read in half.
void testUnfitLayoutsAreRefused()
{
    for (const LayoutFixture::Refusal &refusal : LayoutFixture::refusals()) {
        const std::string said = LayoutFixture::refusalOf<XmlLiteReader>(refusal.document);
        const bool refused = said.find(refusal.message) != std::string::npos;
        if (!refused)
            std::printf("  %s: refused with \"%s\"\n", refusal.name, said.c_str());
        EXPECT(refused);
    }
}

// XmlLite against the one table of documents every backend's reader is held to.
void testReaderGivesTheTokens()
{
    // Wine's XmlLite is lenient where Windows' refuses a malformed document: it passes an
    // undefined entity through as its text, and closes what is left open at the end. Under Wine
    // those two rows are held to what it gives.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const bool underWine = ntdll && GetProcAddress(ntdll, "wine_get_version");
    const std::pair<std::string_view, std::string_view> wineGives[] = {
        { "undefined entity", "<a> '&e;' </a>" },
        { "unclosed", "<a> <b> </b> </a>" },
    };
    for (const ReaderCases::Case &readerCase : ReaderCases::cases()) {
        const std::string tokens = ReaderCases::tokensOf<XmlLiteReader>(readerCase.document);
        if (underWine
            && std::any_of(std::begin(wineGives), std::end(wineGives), [&](const auto &given) {
                   return given.first == readerCase.name && given.second == tokens;
               }))
            continue;
        if (tokens != readerCase.tokens)
            std::printf("  %s: gave %s, not %s\n", readerCase.name, tokens.c_str(),
                        readerCase.tokens);
        EXPECT(tokens == readerCase.tokens);
    }
}

// What a screen reader finds through Microsoft Active Accessibility (and UI Automation through its
// proxy): the form's client object holds the button, by its name, and the paint area, which has
// no window of its own, as a graphic with its name, where it lies on the screen.
void testScreenReaderFindsTheControls()
{
    using FromWindow = HRESULT(WINAPI *)(HWND, DWORD, REFIID, void **);
    using Children = HRESULT(WINAPI *)(IAccessible *, LONG, LONG, VARIANT *, LONG *);
    const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    const auto fromWindow = reinterpret_cast<FromWindow>(
        reinterpret_cast<void *>(GetProcAddress(oleacc, "AccessibleObjectFromWindow")));
    const auto children = reinterpret_cast<Children>(
        reinterpret_cast<void *>(GetProcAddress(oleacc, "AccessibleChildren")));
    EXPECT(fromWindow && children);
    if (!fromWindow || !children)
        return;
    TForm1 &form = *Form1;
    IAccessible *client = nullptr;
    EXPECT(SUCCEEDED(fromWindow(Win32Native::handle(form), DWORD(OBJID_CLIENT), IID_IAccessible,
                                reinterpret_cast<void **>(&client)))
           && client);
    if (!client)
        return;
    long count = 0;
    client->get_accChildCount(&count);
    std::vector<VARIANT> found(std::size_t(std::max(count, 0L)));
    LONG obtained = 0;
    EXPECT(count > 0 && SUCCEEDED(children(client, 0, count, found.data(), &obtained)));
    const auto text = [](BSTR value) {
        std::wstring copy = value ? std::wstring(value) : std::wstring();
        SysFreeString(value);
        return copy;
    };
    bool button = false, picture = false;
    long pictureId = 0;
    for (LONG i = 0; i < obtained; ++i) {
        VARIANT &child = found[std::size_t(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            IAccessible *object = nullptr;
            child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void **>(&object));
            if (object) {
                VARIANT self {};
                self.vt = VT_I4;
                self.lVal = CHILDID_SELF;
                BSTR name = nullptr;
                object->get_accName(self, &name);
                button |= text(name) == L"Draw";
                object->Release();
            }
        } else if (child.vt == VT_I4) {
            VARIANT role {};
            BSTR name = nullptr;
            client->get_accRole(child, &role);
            client->get_accName(child, &name);
            const bool graphic = role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_GRAPHIC;
            if (graphic && text(name) == L"Julia set picture") {
                picture = true;
                pictureId = child.lVal;
                long left = 0, top = 0, width = 0, height = 0;
                client->accLocation(&left, &top, &width, &height, child);
                POINT corner { StoredWindow::paintAreaLeft, StoredWindow::paintAreaTop };
                ClientToScreen(Win32Native::handle(form), &corner);
                EXPECT(left == corner.x && top == corner.y && width == StoredWindow::paintAreaWidth
                       && height == StoredWindow::paintAreaHeight);
                BSTR description = nullptr;
                client->get_accDescription(child, &description);
                EXPECT(text(description).find(L"0.66") != std::wstring::npos);
            }
        }
        VariantClear(&child);
    }
    EXPECT(button);
    EXPECT(picture);
    // A pointer over the picture finds it, on the screen: near its far corner, which as a
    // point of the client would lie beyond it; and over the button, it does not.
    const auto hitsPicture = [&](POINT point) {
        ClientToScreen(Win32Native::handle(form), &point);
        VARIANT hit {};
        const bool found = SUCCEEDED(client->accHitTest(point.x, point.y, &hit)) && hit.vt == VT_I4
            && hit.lVal == pictureId;
        VariantClear(&hit);
        return found;
    };
    EXPECT(hitsPicture({ StoredWindow::paintAreaLeft + 100, StoredWindow::paintAreaTop + 100 }));
    EXPECT(hitsPicture({ StoredWindow::paintAreaLeft + StoredWindow::paintAreaWidth - 4,
                         StoredWindow::paintAreaTop + StoredWindow::paintAreaHeight - 4 }));
    EXPECT(!hitsPicture({ StoredWindow::buttonLeft + 10, StoredWindow::buttonTop + 10 }));
    client->Release();
}

// Once the application object exists, a DLL beside the program is not loaded by its bare name:
// only the system folder is searched. It is there, and loads when its folder is asked for.
void testPlantedDllIsNotLoaded()
{
    const HMODULE planted = LoadLibraryW(L"planted.dll");
    EXPECT(planted == nullptr);
    if (planted)
        FreeLibrary(planted);
    constexpr DWORD searchApplicationFolder = 0x00000200; // LOAD_LIBRARY_SEARCH_APPLICATION_DIR
    const HMODULE asked = LoadLibraryExW(L"planted.dll", nullptr, searchApplicationFolder);
    EXPECT(asked != nullptr);
    if (asked)
        FreeLibrary(asked);
}

// The program's own start-up with a scripted user, for the exit codes.
int runScenario(const std::string &scenario)
{
    Application->createForm(Form1);
    if (scenario == "cancel") {
        boxAnswer = IDCANCEL;
        SetTimer(nullptr, 0, 20, lookForBox);
        Form1->Button1->OnClick = [](TObject *) {
            throw PlatformError("fatal");
        };
        PostMessageW(Win32Native::handle(*Form1->Button1), BM_CLICK, 0, 0);
    } else {
        if (scenario == "press-close")
            PostMessageW(Win32Native::handle(*Form1->Button1), BM_CLICK, 0, 0);
        PostMessageW(Win32Native::handle(*Form1), WM_CLOSE, 0, 0);
    }
    return Application->run();
}

// A scenario that hangs, at a box nobody answers, say, is ended, and the check fails.
int exitCodeOf(const char *scenario)
{
    std::wstring arguments = L"--scenario ";
    arguments.append(scenario, scenario + std::strlen(scenario));
    return runSelf(arguments, 30000);
}

} // namespace

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    Application->initialize();
    if (argc == 3 && std::string(argv[1]) == "--scenario")
        return runScenario(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REFERENCE-SQUARE\n", argv[0]);
        return 2;
    }
    if (!readReference(argv[1])) {
        std::fprintf(stderr, "%s: not a reference square\n", argv[1]);
        return 2;
    }

    // An error while the form is made (a layout that does not fit, say) is answered rather than
    // left waiting at its box, so that the run ends and says so.
    boxSeen = {};
    boxAnswer = IDOK;
    const UINT_PTR startUpBoxes = SetTimer(nullptr, 0, 20, lookForBox);
    Application->createForm(Form1);
    KillTimer(nullptr, startUpBoxes);
    EXPECT(!boxSeen.shown);
    EXPECT(Form1 != nullptr);
    if (!Form1) {
        std::printf("%d passed, %d failed\n", passed, failed);
        return 1;
    }
    Form1->show();
    EXPECT(pumpUntil([] { return GetFocus() == Win32Native::handle(*Form1->Button1); }));
    testStoredLayout();
    testPressDrawsThePicture();
    testPressesDrawMpfrPicture();
    testErrorsEscapingAPress();
    testErrorWhileAFormIsBuilt();
    testUnfitLayoutsAreRefused();
    testReaderGivesTheTokens();
    testPlantedDllIsNotLoaded();
    testScreenReaderFindsTheControls();
    EXPECT(exitCodeOf("cancel") == EXIT_FAILURE);
    EXPECT(exitCodeOf("close") == 0);
    EXPECT(exitCodeOf("press-close") == 0);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
