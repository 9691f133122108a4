#pragma once

#include "accessiblegraphics.h"
#include "errorguard.h"
#include "windowdriver.h"

#include <windows.h>

#include <vector>

class Win32Button;
class Win32PaintArea;
class Win32Platform;

// A window of the Win32 driver: a sizeable frame placed where the spec's Left and Top say, with
// the spec's client size, laid out at the DPI of its monitor and again whenever it moves to a
// monitor of another DPI. Its paint areas are parts of its client area, painted in its
// WM_PAINT; screen readers find them as graphics of its client object.
class Win32Window : public WindowDriver, private AccessibleGraphics
{
public:
    Win32Window(const WindowSpec &spec, ErrorSink &errors, Win32Platform &platform, HICON icon,
                HICON smallIcon);
    ~Win32Window() override;

    // The window, or null once it has been destroyed.
    HWND handle() const { return m_handle; }
    // The DPI it is laid out at.
    int dpi() const { return m_dpi; }

    std::unique_ptr<ButtonDriver> createButton(const ButtonSpec &spec,
                                               ButtonEvents &events) override;
    std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaSpec &spec,
                                                     Picture &picture) override;
    void show() override;
    void close() override;
    ClientSize clientSize() const override;

    // Its controls' going.
    void forget(const Win32Button *button);
    void forget(const Win32PaintArea *paintArea);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static const AccessibleGraphics *graphicsOf(HWND window);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void changeDpi(int dpi, const RECT &suggestedFrame);
    HWND focusControl() const;

    // AccessibleGraphics
    std::size_t graphicCount() const override { return m_paintAreas.size(); }
    AccessibleGraphic graphic(std::size_t index) const override;

    ErrorSink &m_errors;
    Win32Platform &m_platform;
    HWND m_handle = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
    bool m_destroying = false; // by its object, which ends no loop
    std::vector<Win32Button *> m_buttons;
    std::vector<Win32PaintArea *> m_paintAreas;
};
