#pragma once

#include <QStringList>

#include "guardedprocess.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

struct _XDisplay; // Xlib's Display; its header's macros clash with Qt's, so it stays out of here

// A private X server (Xvfb) and the client-side calls a person's actions turn into: finding a
// window by its caption, reading its geometry, clicking with XTEST, reading pixels back, resizing,
// and asking the window to close or to answer a ping as a window manager does. The server ends
// with the session, however the test ends.
class XSession
{
public:
    using Window = unsigned long; // an X window id
    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts Xvfb on a free display, its screen at depth bits per pixel, and connects to it.
    bool start(QString *error, int depth = 24);
    // Stops the server where it is (SIGSTOP): its clients' writes fill their sockets and block.
    void pauseServer();
    // Lets a stopped server go on (SIGCONT).
    void resumeServer();
    // Kills the server outright, as a session that ends does; this connection is dropped unclosed.
    void killServer();
    QString displayName() const { return m_displayName; }

    std::vector<Window> topLevelWindowsNamed(const QString &caption) const;
    std::vector<Window> topLevelWindows() const; // those that are mapped
    QRect geometry(Window window) const; // relative to the root window
    // The square sizes of the images in the window's _NET_WM_ICON.
    std::vector<int> iconSizes(Window window) const;
    // The instance and class names of WM_CLASS, which shells match to desktop entries.
    QStringList windowClass(Window window) const;
    void click(QPoint rootPosition);
    void movePointer(QPoint rootPosition);
    // Presses and releases the key of an X keysym name ("space", "Return") in the focus window.
    void pressKey(const char *keysymName);
    void focus(Window window);
    void unmap(Window window);
    void map(Window window);
    void resize(Window window, QSize size);
    // The program whose windows the waits below are for: they end when it has ended.
    void watch(GuardedProcess &program) { m_watched.push_back(&program); }
    // Resizes, and returns once the server has applied it and the program has taken it in.
    bool resizeAndWait(Window window, QSize size, int timeoutMs);
    void requestClose(Window window);
    // A round trip through the window's program, as a window manager checks that a program is
    // alive (_NET_WM_PING): once it answers, it has handled every event the server sent it
    // before, such as the configure event of a resize. False if no answer came in time.
    bool ping(Window window, int timeoutMs);
    // 0xRRGGBB of each pixel of the rectangle, in window coordinates, row by row; none if the
    // rectangle does not lie within the window.
    std::vector<unsigned> pixels(Window window, const QRect &rect) const;

private:
    void sendProtocol(Window window, const char *protocol, long first, long second);

    GuardedProcess m_server;
    _XDisplay *m_display = nullptr;
    QString m_displayName;
    long m_pings = 0;
    bool m_paused = false;
    std::vector<GuardedProcess *> m_watched;
};
