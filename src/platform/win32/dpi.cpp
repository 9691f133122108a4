/*
 * Works out window DPI, frame sizes, the message font and client sizes for a program that scales
 * itself. Calls found only in newer user32.dll are looked up by name once, on first use, and the
 * result is kept in a function-local static, null included. Where the call is absent or fails, the
 * older API answers instead.
 */
#include "dpi.h"

#include "systemlibrary.h"

namespace Dpi {

namespace {

template<typename Function>
Function fromUser32(const char *name)
{
    return SystemLibrary::function<Function>(GetModuleHandleW(L"user32.dll"), name);
}

int systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : standard;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : standard;
}

} // namespace

int ofWindow(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = fromUser32<GetDpiForWindowFunction>("GetDpiForWindow");
    // A zero DPI, which Windows returns for an invalid window, falls through to the system's.
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return int(dpi);
    return systemDpi();
}

RECT frameFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi)
{
    using AdjustForDpiFunction = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = fromUser32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    // Starts as the client area at the origin, so adding borders makes left and top negative: take
    // the size from the differences. At 144 DPI, 400 x 300 units start as 600 x 450.
    RECT frame { 0, 0, toDevice(clientWidth, dpi), toDevice(clientHeight, dpi) };
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, UINT(dpi)))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return frame;
}

HFONT createMessageFont(int dpi)
{
    using ParametersForDpiFunction = BOOL(WINAPI *)(UINT, UINT, void *, UINT, UINT);
    static const auto parametersForDpi
        = fromUser32<ParametersForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (parametersForDpi
        && parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi)))
        return CreateFontIndirectW(&metrics.lfMessageFont);
    // The system's metrics are for the system's DPI.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return nullptr;
    // MulDiv keeps the sign, and a negative lfHeight means character height: -12 at 96 becomes -18
    // at 144.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
    // The caller owns the font and must delete it.
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

SIZE clientUnits(HWND window, int dpi)
{
    RECT client {};
    if (!window || !GetClientRect(window, &client))
        return {};
    return { toUnits(int(client.right - client.left), dpi),
             toUnits(int(client.bottom - client.top), dpi) };
}

} // namespace Dpi
