#pragma once

#include "accessiblegraphics.h"
#include "errorguard.h"
#include "win32controlparent.h"
#include "windowdriver.h"

#include <windows.h>

#include <functional>
#include <vector>

class Win32Button;
class Win32PaintArea;

// A window of the Win32 driver: a sizeable frame placed where the layout's Left and Top say, with
// the layout's client size, laid out at the DPI of its monitor and again whenever it moves to a
// monitor of another DPI. Its paint areas are parts of its client area, painted in its
// WM_PAINT; screen readers find them as graphics of its client object.
class Win32Window : public WindowDriver, public Win32ControlParent, private AccessibleGraphics
{
public:
    // destroyed hears when the user or the system destroys the window, not its object.
    Win32Window(const WindowLayout &layout, ErrorSink &errors,
                std::function<void(const Win32Window &)> destroyed, HICON icon, HICON smallIcon);
    ~Win32Window() override;

    // The window, or null once it has been destroyed.
    HWND handle() const override { return m_handle; }
    // The DPI it is laid out at.
    int dpi() const override { return m_dpi; }

    std::unique_ptr<ButtonDriver> createButton(const ButtonLayout &layout,
                                               ButtonEvents &events) override;
    std::unique_ptr<PaintAreaDriver> createPaintArea(const PaintAreaLayout &layout,
                                                     Picture &picture) override;
    void show() override;
    void close() override;
    ClientSize clientSize() const override;

    void forget(const Win32Button *button) noexcept override;
    void forget(const Win32PaintArea *paintArea) noexcept override;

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
    std::function<void(const Win32Window &)> m_destroyed;
    HWND m_handle = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
    bool m_destroying = false; // by its object, which ends no loop
    std::vector<Win32Button *> m_buttons;
    std::vector<Win32PaintArea *> m_paintAreas;
};
