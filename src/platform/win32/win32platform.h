#pragma once

#include "platformdriver.h"

#include <windows.h>

class Win32Window;

// The Win32 driver (Windows), straight on the Win32 API. Implements: windows of a class named
// after the form's (TForm1), with the usual title-bar buttons; buttons as BUTTON controls;
// paint areas as parts of their window's client area; the layout as an RCDATA resource read
// with XmlLite; MessageBoxW as the error box, modal to the main window; MAINICON for every
// window; per-monitor DPI, the 96-DPI layout laid out again whenever the window's monitor
// changes; screen readers through MSAA (and UI Automation's proxy), the paint area a graphic
// with its name and description; DLLs from the system folder only.
// Departs: clientSize() is in 96-DPI units, what the layout is in, not in device pixels. A
// window exists from its layout on, hidden until shown.
class Win32Platform : public PlatformDriver
{
public:
    explicit Win32Platform(ErrorSink &errors);
    ~Win32Platform() override;

    void initialize() override;
    std::vector<unsigned char> resource(const std::string &name) const override;
    std::unique_ptr<XmlPullReader>
    xmlReader(std::span<const unsigned char> document) const override;
    std::unique_ptr<WindowDriver> createWindow(const WindowLayout &layout,
                                               ErrorSink &errors) override;
    int run(WindowDriver &mainWindow) override;
    void processMessages() override;
    std::string programName() const override;
    bool askOkCancel(const std::string &title, const std::string &text,
                     WindowDriver *owner) override;
    void endNow() noexcept override;

    // A window the user or the system destroyed: the main window's going ends the loop.
    void windowDestroyed(const Win32Window &window) noexcept;

private:
    bool m_comInitialized = false;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    const Win32Window *m_mainWindow = nullptr;
};
