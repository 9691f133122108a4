/*
 * Drives a live form through its real Win32 windows, taking sizes in 96-DPI units and reading
 * results back in them. A press runs a short-lived thread timer whose callbacks find a visible
 * dialog box, note its text and answer it. The texts gather in one list shared by the file, which
 * a new driver object empties and boxesAnsweredOk hands over, so two drivers must not be in use at
 * once.
 */
#include "win32formundertest.h"

#include "storedwindow.h"
#include "win32native.h"
#include "winstring.h"
#include "wintestsupport.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

std::vector<std::string> answered; // the boxes' texts, as they were answered

using WinTestSupport::classOf;
using WinTestSupport::windowText;

// Keeps the longest text across the whole enumeration through the string that longest points to;
// of two equally long, the first stays.
BOOL CALLBACK longestStatic(HWND child, LPARAM longest)
{
    auto &text = *reinterpret_cast<std::wstring *>(longest);
    if (classOf(child) == L"Static" && !(GetWindowLongW(child, GWL_STYLE) & SS_ICON)
        && windowText(child).size() > text.size())
        text = windowText(child);
    return TRUE;
}

// Returning FALSE ends the enumeration, so one timer tick answers at most one box.
BOOL CALLBACK answerOk(HWND window, LPARAM)
{
    if (classOf(window) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    std::wstring text;
    EnumChildWindows(window, longestStatic, reinterpret_cast<LPARAM>(&text));
    std::string lines = WinString::toUtf8(text);
    // Replaced one for one, so a CR LF pair becomes two newlines.
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    answered.push_back(lines);
    PostMessageW(window, WM_COMMAND, WPARAM(IDOK), 0);
    return FALSE;
}

// From inside the box's own modal loop, which dispatches the timer.
void CALLBACK lookForBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), answerOk, 0);
}

} // namespace

Win32FormUnderTest::Win32FormUnderTest(TForm1 &form, int dpi)
    : m_form(form)
    , m_dpi(dpi)
{
    answered.clear();
}

void Win32FormUnderTest::run(
    TForm1 &form, int dpi,
    const std::function<void(FormUnderTest &, const FormScenarios::Fail &)> &scenario, int line)
{
    Win32FormUnderTest underTest(form, dpi);
    bool held = true;
    // May be called several times in one scenario; held stays false after the first, so a run
    // counts as a single check.
    scenario(underTest, [&](const std::string &what) {
        std::printf("  %s\n", what.c_str());
        held = false;
    });
    WinTestSupport::expect(held, "the scenario holds", line);
}

HWND Win32FormUnderTest::window() const
{
    return Win32Native::handle(m_form);
}

HWND Win32FormUnderTest::button() const
{
    return Win32Native::handle(*m_form.Button1);
}

std::string Win32FormUnderTest::title()
{
    return WinString::toUtf8(windowText(window()));
}

FormUnderTest::Bounds Win32FormUnderTest::client()
{
    RECT client {};
    GetClientRect(window(), &client);
    return { 0, 0, toUnits(client.right), toUnits(client.bottom) };
}

FormUnderTest::Bounds Win32FormUnderTest::boundsOf(const std::string &control)
{
    if (control == "PaintBox1") // no window of its own: the part of the client it paints
        return { m_form.PaintBox1->left(), m_form.PaintBox1->top(), m_form.PaintBox1->width(),
                 m_form.PaintBox1->height() };
    RECT bounds {};
    GetWindowRect(button(), &bounds);
    // The RECT is passed as two points, turning both corners from screen into client coordinates.
    MapWindowPoints(nullptr, window(), reinterpret_cast<POINT *>(&bounds), 2);
    return { toUnits(bounds.left), toUnits(bounds.top), toUnits(bounds.right - bounds.left),
             toUnits(bounds.bottom - bounds.top) };
}

std::string Win32FormUnderTest::buttonCaption()
{
    return WinString::toUtf8(windowText(button()));
}

std::string Win32FormUnderTest::focused()
{
    return GetFocus() == button() ? "Button1" : "";
}

bool Win32FormUnderTest::resizeClient(int width, int height)
{
    // The client size in device pixels, which AdjustWindowRectEx grows by the borders and caption
    // into the outer size SetWindowPos takes.
    RECT frame { 0, 0, toDevice(width), toDevice(height) };
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(window(), GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(window(), GWL_EXSTYLE)));
    SetWindowPos(window(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    WinTestSupport::pump();
    return m_form.clientWidth() == width && m_form.clientHeight() == height;
}

void Win32FormUnderTest::press(Press how)
{
    // Must be running before the press: BM_CLICK is sent and returns only when the click has been
    // handled, so a modal box opened by it would otherwise wait for ever.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, lookForBoxes);
    if (how == Press::Click) {
        SendMessageW(button(), BM_CLICK, 0, 0);
    } else {
        SetFocus(button());
        const WPARAM key = how == Press::Space ? VK_SPACE : VK_RETURN;
        PostMessageW(button(), WM_KEYDOWN, key, 1);
        // Bits 30 and 31 mark a key that was down and is now released.
        PostMessageW(button(), WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
        WinTestSupport::pump();
    }
    KillTimer(nullptr, timer);
    UpdateWindow(window());
}

std::vector<std::uint32_t> Win32FormUnderTest::shownPaintArea()
{
    using namespace StoredWindow;
    // Each edge is scaled by itself, since scaling the width alone could round to another pixel.
    const RECT area { toDevice(paintAreaLeft), toDevice(paintAreaTop),
                      toDevice(paintAreaLeft + paintAreaWidth),
                      toDevice(paintAreaTop + paintAreaHeight) };
    const std::vector<std::uint32_t> device = WinTestSupport::shownPixels(window(), area);
    const int deviceWidth = area.right - area.left;
    if (device.size() != std::size_t(deviceWidth) * std::size_t(area.bottom - area.top))
        return {};
    std::vector<std::uint32_t> units;
    units.reserve(std::size_t(paintAreaWidth) * paintAreaHeight);
    for (int y = 0; y < paintAreaHeight; ++y) {
        // The unit's middle, (unit + 0.5) * dpi / 96, in whole numbers, then made relative to the
        // copied area. At 144 DPI unit 1 covers 1.5 to 3 and gives 3 * 144 / 192 = 2.
        const int deviceY = (2 * (paintAreaTop + y) + 1) * m_dpi / 192 - area.top;
        for (int x = 0; x < paintAreaWidth; ++x) {
            const int deviceX = (2 * (paintAreaLeft + x) + 1) * m_dpi / 192 - area.left;
            units.push_back(device[std::size_t(deviceY) * deviceWidth + deviceX]);
        }
    }
    return units;
}

std::uint32_t Win32FormUnderTest::shownBackground()
{
    const HDC dc = GetDC(window());
    const COLORREF pixel = GetPixel(dc, 2, 2);
    ReleaseDC(window(), dc);
    // A COLORREF holds red in its lowest byte, so the channels are reordered to 0xRRGGBB.
    return std::uint32_t(GetRValue(pixel)) << 16 | std::uint32_t(GetGValue(pixel)) << 8
        | GetBValue(pixel);
}

void Win32FormUnderTest::breakDrawingSurface(bool broken)
{
    // A picture too large for any bitmap.
    using namespace StoredWindow;
    // 1 << 20 units each way is 2^40 pixels; false puts the stored bounds back.
    m_form.PaintBox1->setBounds({ paintAreaLeft, paintAreaTop, broken ? 1 << 20 : paintAreaWidth,
                                  broken ? 1 << 20 : paintAreaHeight });
}

std::vector<std::string> Win32FormUnderTest::boxesAnsweredOk()
{
    // Empties the list as it returns it, so a second call gives only boxes answered since.
    return std::exchange(answered, {});
}
