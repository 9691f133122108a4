// The Win32 backend at 100 %, 150 % and 200 % display scaling, under Wine with LogPixels 96, 144
// and 192 set in the test's prefix: the window, the button and the paint area scale with the DPI
// while the canvas still reports the client size in 96-DPI units, and a press shows MPFR's
// picture with each grid point a block of device pixels, one sample per point giving exactly the
// 100 % picture, and no blended colour anywhere. Each scale runs in a child process of its own,
// which takes the DPI in as it starts. Plain C++; prints "N passed, N failed".
#include "Unit1.h"
#include "expectedpixel.h"
#include "formscenarios.h"
#include "storedwindow.h"
#include "tapplication.h"
#include "win32formundertest.h"
#include "win32native.h"
#include "wintestsupport.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace WinTestSupport;

std::uint32_t rgbOf(TColor colour)
{
    return std::uint32_t(redOf(colour)) << 16 | std::uint32_t(greenOf(colour)) << 8
        | blueOf(colour);
}

int scaled(int units, int dpi)
{
    return MulDiv(units, dpi, 96);
}

// One scale, in a process that took its DPI from the prefix as it started.
int checkAt(int dpi)
{
    Application->createForm(Form1);
    EXPECT(Form1 != nullptr);
    if (!Form1)
        return 1;
    TForm1 &form = *Form1;
    form.show();
    EXPECT(pumpUntil([&] { return GetFocus() == Win32Native::handle(*form.Button1); }));
    EXPECT(Win32Native::dpi(form) == dpi);
    // What every platform is tried with, here at this scale.
    Win32FormUnderTest::run(form, dpi, FormScenarios::layoutAsStored, __LINE__);

    // The client area and the button scale; the canvas reports units.
    RECT client {};
    GetClientRect(Win32Native::handle(form), &client);
    const bool scaledClient = client.right == scaled(StoredWindow::clientWidth, dpi)
        && client.bottom == scaled(StoredWindow::clientHeight, dpi);
    EXPECT(scaledClient);
    if (!scaledClient)
        return 1;
    EXPECT(form.clientWidth() == StoredWindow::clientWidth
           && form.clientHeight() == StoredWindow::clientHeight);
    TCanvas &canvas = form.PaintBox1->Canvas();
    EXPECT(canvas.width() == StoredWindow::clientWidth
           && canvas.height() == StoredWindow::clientHeight);
    RECT button {};
    GetWindowRect(Win32Native::handle(*form.Button1), &button);
    MapWindowPoints(nullptr, Win32Native::handle(form), reinterpret_cast<POINT *>(&button), 2);
    EXPECT(button.left == scaled(704, dpi) && button.top == scaled(8, dpi)
           && button.right == scaled(779, dpi) && button.bottom == scaled(33, dpi));

    // The stored place of the frame scales too, and the button's text is the message font at
    // this DPI: the system's own at 96, scaled.
    RECT placed {};
    GetWindowRect(Win32Native::handle(form), &placed);
    EXPECT(placed.left == scaled(309, dpi) && placed.top == scaled(127, dpi));
    LOGFONTW font {};
    const auto buttonFont = reinterpret_cast<HFONT>(
        SendMessageW(Win32Native::handle(*form.Button1), WM_GETFONT, 0, 0));
    EXPECT(buttonFont && GetObjectW(buttonFont, sizeof font, &font) == sizeof font);
    using ParametersForDpi = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);
    const auto parametersForDpi = reinterpret_cast<ParametersForDpi>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    NONCLIENTMETRICSW at96 {};
    at96.cbSize = sizeof at96;
    EXPECT(parametersForDpi
           && parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof at96, &at96, 0, 96));
    const int wantedHeight = scaled(std::abs(at96.lfMessageFont.lfHeight), dpi);
    if (std::abs(std::abs(font.lfHeight) - wantedHeight) > 1)
        std::printf("  the button's font is %ld high, the message font at %d DPI %d\n",
                    long(font.lfHeight), dpi, wantedHeight);
    EXPECT(std::abs(std::abs(font.lfHeight) - wantedHeight) <= 1);
    EXPECT(std::wstring(font.lfFaceName) == at96.lfMessageFont.lfFaceName);

    SendMessageW(Win32Native::handle(*form.Button1), BM_CLICK, 0, 0);
    UpdateWindow(Win32Native::handle(form));
    const std::vector<std::uint32_t> shown = shownPixels(Win32Native::handle(form), client);
    EXPECT(shown.size() == std::size_t(client.right) * client.bottom);
    if (shown.size() != std::size_t(client.right) * client.bottom)
        return 1;
    const auto wanted = [&](int x, int y) {
        return rgbOf(*expectedPixel(x, y, StoredWindow::clientWidth, StoredWindow::clientHeight,
                                    referenceCount));
    };
    // One sample at the middle of each grid point's block: the 100 % picture, exactly.
    int wrong = 0;
    for (int y = 0; y < StoredWindow::paintAreaHeight; ++y) {
        for (int x = 0; x < StoredWindow::paintAreaWidth; ++x) {
            const int deviceX = (2 * (StoredWindow::paintAreaLeft + x) + 1) * dpi / 192;
            const int deviceY = (2 * (StoredWindow::paintAreaTop + y) + 1) * dpi / 192;
            const std::uint32_t pixel = shown[std::size_t(deviceY) * client.right + deviceX];
            if (pixel != wanted(x, y) && ++wrong <= 3)
                std::printf("  grid point (%d, %d) shows %06x at (%d, %d), expected %06x\n", x, y,
                            pixel, deviceX, deviceY, wanted(x, y));
        }
    }
    EXPECT(wrong == 0);
    // Every device pixel of the paint area is the colour of a grid point it lies on or beside:
    // nothing is blended.
    int blended = 0;
    const RECT area { scaled(StoredWindow::paintAreaLeft, dpi),
                      scaled(StoredWindow::paintAreaTop, dpi),
                      scaled(StoredWindow::paintAreaLeft + StoredWindow::paintAreaWidth, dpi),
                      scaled(StoredWindow::paintAreaTop + StoredWindow::paintAreaHeight, dpi) };
    for (int deviceY = area.top; deviceY < area.bottom; ++deviceY) {
        for (int deviceX = area.left; deviceX < area.right; ++deviceX) {
            const int x = deviceX * 96 / dpi - StoredWindow::paintAreaLeft;
            const int y = deviceY * 96 / dpi - StoredWindow::paintAreaTop;
            std::set<std::uint32_t> nearby;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && x + dx < StoredWindow::paintAreaWidth && y + dy >= 0
                        && y + dy < StoredWindow::paintAreaHeight)
                        nearby.insert(wanted(x + dx, y + dy));
            const std::uint32_t pixel = shown[std::size_t(deviceY) * client.right + deviceX];
            if (!nearby.count(pixel) && ++blended <= 3)
                std::printf("  device pixel (%d, %d) shows %06x, of no grid point near it\n",
                            deviceX, deviceY, pixel);
        }
    }
    EXPECT(blended == 0);
    std::printf("  at %d DPI: client %ld x %ld, %d grid points wrong, %d pixels blended\n", dpi,
                long(client.right), long(client.bottom), wrong, blended);

    // And every press every platform is tried with, then the stored client's picture again.
    std::vector<FormScenarios::PressRow> presses = FormScenarios::pressRows();
    presses.push_back(presses.front());
    for (const FormScenarios::PressRow &press : presses)
        Win32FormUnderTest::run(
            form, dpi,
            [&](FormUnderTest &underTest, const FormScenarios::Fail &fail) {
                FormScenarios::pressDrawsTheReferencePicture(underTest, press.how,
                                                             press.clientWidth, press.clientHeight,
                                                             referenceCount, fail);
            },
            __LINE__);

    // Moved to a monitor of half as much again the DPI: the same layout at the new scale, in the
    // frame Windows suggests, and the picture kept as a block of pixels per grid point.
    const int moved = dpi * 3 / 2;
    RECT frame {};
    GetWindowRect(Win32Native::handle(form), &frame);
    RECT suggested { frame.left, frame.top, frame.left + (frame.right - frame.left) * 3 / 2,
                     frame.top + (frame.bottom - frame.top) * 3 / 2 };
    SendMessageW(Win32Native::handle(form), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(moved, moved),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT(Win32Native::dpi(form) == moved);
    GetWindowRect(Win32Native::handle(*form.Button1), &button);
    MapWindowPoints(nullptr, Win32Native::handle(form), reinterpret_cast<POINT *>(&button), 2);
    EXPECT(button.left == scaled(704, moved) && button.top == scaled(8, moved)
           && button.right == scaled(779, moved) && button.bottom == scaled(33, moved));
    GetWindowRect(Win32Native::handle(form), &frame);
    EXPECT(frame.right - frame.left == suggested.right - suggested.left
           && frame.bottom - frame.top == suggested.bottom - suggested.top);
    UpdateWindow(Win32Native::handle(form));
    GetClientRect(Win32Native::handle(form), &client);
    const std::vector<std::uint32_t> after = shownPixels(Win32Native::handle(form), client);
    const int middleX = (2 * (StoredWindow::paintAreaLeft + 394) + 1) * moved / 192;
    const int middleY = (2 * (StoredWindow::paintAreaTop + 320) + 1) * moved / 192;
    EXPECT(after.size() == std::size_t(client.right) * client.bottom
           && after[std::size_t(middleY) * client.right + middleX] == wanted(394, 320));
    return 0;
}

// LogPixels where Wine and Windows read the system's DPI from.
void setLogPixels(DWORD dpi)
{
    const struct
    {
        HKEY root;
        const wchar_t *key;
    } places[] = { { HKEY_CURRENT_USER, L"Control Panel\\Desktop" },
                   { HKEY_CURRENT_CONFIG, L"Software\\Fonts" } };
    for (const auto &place : places) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(place.root, place.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr)
            == ERROR_SUCCESS) {
            RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&dpi),
                           sizeof dpi);
            RegCloseKey(key);
        }
    }
}

int runChild(int dpi, const char *referenceFile)
{
    std::wstring arguments = L"--at " + std::to_wstring(dpi) + L" \"";
    for (const char *letter = referenceFile; *letter; ++letter)
        arguments += wchar_t(*letter);
    return runSelf(arguments + L"\"", 120000);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--at") {
        TApplication application(argc, argv);
        Application->initialize();
        if (!readReference(argv[3]))
            return 2;
        checkAt(std::stoi(argv[2]));
        std::printf("  at %s DPI: %d passed, %d failed\n", argv[2], passed, failed);
        std::fflush(stdout);
        return failed == 0 ? 0 : 1;
    }
    if (argc != 2 || !readReference(argv[1])) {
        std::fprintf(stderr, "usage: %s REFERENCE-SQUARE\n", argv[0]);
        return 2;
    }
    for (int dpi : { 144, 192, 96 }) { // ending where the prefix started
        std::printf("LogPixels %d:\n", dpi);
        std::fflush(stdout);
        setLogPixels(DWORD(dpi));
        const int status = runChild(dpi, argv[1]);
        expect(status == 0, ("the checks at " + std::to_string(dpi) + " DPI").c_str(), __LINE__);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
