#pragma once

#include "guardedapplication.h"
#include "platformdriver.h"

#include <memory>

// The Qt driver (Linux, on Qt 6 Widgets). Implements: windows as top-level QWidgets, buttons as
// QPushButtons, paint areas as child widgets without native windows, painted from the picture;
// the layout as the Qt resource :/forms/TFORM1, read with QXmlStreamReader; QMessageBox as the
// error box; MAINICON from :/icons/MAINICON in every size; screen readers over AT-SPI, the paint
// area a graphic with its name and description; the desktop entry named as Wayland's app_id and
// in X11's WM_CLASS.
// Departs: Left and Top move the window, but a Wayland compositor places windows itself and
// ignores them. Under Wayland the process ends with _Exit once the message loop is over: Qt
// 6.4's Wayland plugin can deadlock while it tears down. Without a display, or on one too
// shallow to draw on, the program ends in one line on stderr (platformopening.h).
class QtPlatform : public PlatformDriver
{
public:
    QtPlatform(int &argc, char **argv, ErrorSink &errors);
    ~QtPlatform() override;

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

private:
    std::unique_ptr<GuardedApplication> m_application;
};
