#pragma once

// What the Windows programs' tests share: their checks and totals (Qt Test is not there on
// Windows), MPFR's counts of the escaping square as the build machine wrote them, and a message
// pump that waits for what it is told to.
#include "tapplication.h"

#include <windows.h>

#include <cstdint>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace WinTestSupport {

inline int passed = 0;
inline int failed = 0;

inline void expect(bool condition, const char *what, int line)
{
    if (condition) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL line %d: %s\n", line, what);
    std::fflush(stdout);
}

inline constexpr int radius = 800;
inline constexpr int side = 2 * radius + 1;
inline std::vector<unsigned char> reference; // MPFR's counts of the escaping square

inline bool readReference(const char *name)
{
    std::ifstream file(name, std::ios::binary);
    reference.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return reference.size() == std::size_t(side) * side;
}

inline int referenceCount(int dx, int dy)
{
    if (dx < -radius || dx > radius || dy < -radius || dy > radius)
        return 0;
    return reference[std::size_t(dy + radius) * side + std::size_t(dx + radius)];
}

inline void pump()
{
    Application->processMessages();
}

// Dispatches messages as they come until done() holds, or the time runs out.
inline bool pumpUntil(const std::function<bool()> &done, DWORD milliseconds = 10000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (done())
            return true;
        const DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_ALLINPUT);
    }
}

inline std::wstring windowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

inline std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// What a window's client shows in rect, 0xRRGGBB, row by row, as its device context reads.
inline std::vector<std::uint32_t> shownPixels(HWND window, const RECT &rect)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap && bits) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        const auto *shown = static_cast<const std::uint32_t *>(bits);
        pixels.assign(shown, shown + std::size_t(width) * std::size_t(height));
        for (std::uint32_t &pixel : pixels)
            pixel &= 0xffffffu;
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// Runs this program again with the arguments, its output beside ours, and gives its exit code;
// one that has not ended within the time is ended, and gives -1.
inline int runSelf(const std::wstring &arguments, DWORD milliseconds)
{
    std::wstring exe(MAX_PATH, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), MAX_PATH));
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

} // namespace WinTestSupport

#define EXPECT(condition) WinTestSupport::expect((condition), #condition, __LINE__)
