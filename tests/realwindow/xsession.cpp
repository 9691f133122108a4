/*
 * Starts a private Xvfb, connects to it with Xlib and acts on its windows through that one
 * connection. start() must succeed before any window call, since they all use the connection
 * without checking it. Requests end in XSync, which waits for the server but not for the program
 * owning the window; ping() covers the program's side, and resizeAndWait() puts the two together.
 * Pausing or killing the server changes how the destructor may end the connection, which m_paused
 * and a null m_display record.
 */
#include "xsession.h"

#include <QDeadlineTimer>

#include <csignal>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

XSession::~XSession()
{
    if (m_paused)
        killServer(); // it would never answer the goodbye
    // Null if start() never connected or killServer() has dropped the connection.
    if (m_display)
        XCloseDisplay(m_display);
    // Stopped last, because closing the connection needs a server that still answers.
    m_server.stop();
}

bool XSession::start(QString *error, int depth)
{
    // -displayfd: the server picks a free display and writes its number to our pipe.
    m_server.start(QStringLiteral("Xvfb"),
                   { "-displayfd", "1", "-screen", "0", QStringLiteral("1280x1024x%1").arg(depth),
                     "-nolisten", "tcp", "-noreset" });
    // On each failure start() fills *error and returns false; whatever was already started or
    // opened is left to the destructor.
    if (!m_server.waitForStarted(10000)) {
        *error = QStringLiteral("cannot start Xvfb: ") + m_server.errorString();
        return false;
    }
    QByteArray number;
    QDeadlineTimer deadline(15000);
    // The number can arrive in pieces, so only the newline proves it whole: "1" followed by "2\n"
    // is display 12, not 1. The loop also ends after 15 seconds or once the server has exited, and
    // the check below tells those cases apart.
    while (!number.contains('\n') && !deadline.hasExpired()
           && m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        *error = QStringLiteral("Xvfb reported no display: ")
            + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    m_displayName = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    m_display = XOpenDisplay(m_displayName.toLocal8Bit().constData());
    if (!m_display) {
        *error = QStringLiteral("cannot connect to ") + m_displayName;
        return false;
    }
    int eventBase, errorBase, major, minor;
    // click(), movePointer() and pressKey() all depend on XTEST, so a server without it is refused
    // here.
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor)) {
        *error = QStringLiteral("the X server has no XTEST");
        return false;
    }
    // The answers to pings go to the root window, for those who listen there for either (Qt
    // sends them for StructureNotify, Wine for SubstructureNotify).
    XSelectInput(m_display, DefaultRootWindow(m_display),
                 StructureNotifyMask | SubstructureNotifyMask);
    return true;
}

void XSession::pauseServer()
{
    ::kill(pid_t(m_server.processId()), SIGSTOP);
    m_paused = true;
}

void XSession::resumeServer()
{
    ::kill(pid_t(m_server.processId()), SIGCONT);
    m_paused = false;
}

// SIGKILL also ends a process stopped by SIGSTOP, so this works on a paused server without
// resuming it first.
void XSession::killServer()
{
    ::kill(pid_t(m_server.processId()), SIGKILL);
    m_server.waitForFinished(10000);
    m_display = nullptr; // closing it would write to the dead server, which Xlib ends us for
    m_paused = false;
}

// XQueryTree lists the root's children from the bottom of the stack to the top, and the result
// keeps that order. A window manager's frame would be listed here rather than the window inside
// it.
std::vector<XSession::Window> XSession::topLevelWindows() const
{
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes)
            && attributes.map_state == IsViewable)
            found.push_back(children[i]);
    }
    // Xlib gives a null list when the root has no children.
    if (children)
        XFree(children);
    return found;
}

std::vector<XSession::Window> XSession::topLevelWindowsNamed(const QString &caption) const
{
    std::vector<Window> found;
    for (Window window : topLevelWindows()) {
        char *name = nullptr;
        // The caption is read from WM_NAME and must match in full. Several windows may share it,
        // and then all of them are returned.
        if (XFetchName(m_display, window, &name) && name) {
            if (QString::fromLocal8Bit(name) == caption)
                found.push_back(window);
            XFree(name);
        }
    }
    return found;
}

QRect XSession::geometry(Window window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child;
    // The position in the attributes is relative to the parent, which need not be the root.
    // Translating the window's own (0, 0) gives root coordinates, the ones click() expects.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

std::vector<int> XSession::iconSizes(Window window) const
{
    std::vector<int> sizes;
    Atom type;
    int format;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    const Atom icon = XInternAtom(m_display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(m_display, window, icon, 0, 1 << 24, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data)
            != Success
        || !data)
        return sizes;
    // Width, height, then width × height pixels, for each image; Xlib hands 32-bit items as longs.
    const long *items = reinterpret_cast<const long *>(data);
    // i stands at the start of an image's header, and the condition ensures both its items are
    // there. With a 16 x 16 image followed by a 32 x 32 one, i goes 0, 258 (2 + 256), 1284 (258 +
    // 2 + 1024). An image that is not square is left out of the result but still stepped over.
    for (unsigned long i = 0; i + 2 <= count;) {
        const long width = items[i], height = items[i + 1];
        if (width == height)
            sizes.push_back(int(width));
        i += 2 + std::size_t(width * height);
    }
    XFree(data);
    return sizes;
}

QStringList XSession::windowClass(Window window) const
{
    XClassHint hint {};
    // A window without WM_CLASS gives an empty list; otherwise the instance name comes first and
    // the class name second.
    if (!XGetClassHint(m_display, window, &hint))
        return {};
    const QStringList names { QString::fromLocal8Bit(hint.res_name),
                              QString::fromLocal8Bit(hint.res_class) };
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

void XSession::click(QPoint rootPosition)
{
    // The pointer moves first because a button event carries no position: it lands wherever the
    // pointer is.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootPosition.x(), rootPosition.y(),
                         CurrentTime);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    // The last argument is a delay in milliseconds, so the button is held for 20 ms before its
    // release.
    XTestFakeButtonEvent(m_display, Button1, False, 20);
    XSync(m_display, False);
}

void XSession::movePointer(QPoint rootPosition)
{
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootPosition.x(), rootPosition.y(),
                         CurrentTime);
    XSync(m_display, False);
}

void XSession::pressKey(const char *keysymName)
{
    // Only the key itself is sent, without modifiers, so a keysym that needs Shift would arrive as
    // the unshifted one. The key goes to whichever window has the focus, so focus() comes first.
    const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, 20);
    XSync(m_display, False);
}

void XSession::focus(Window window)
{
    // The window must be viewable: X answers a focus on an unmapped one with an error, which by
    // default ends the client.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void XSession::unmap(Window window)
{
    XUnmapWindow(m_display, window);
    XSync(m_display, False);
}

void XSession::map(Window window)
{
    XMapWindow(m_display, window);
    XSync(m_display, False);
}

void XSession::resize(Window window, QSize size)
{
    XResizeWindow(m_display, window, unsigned(size.width()), unsigned(size.height()));
    XSync(m_display, False);
}

bool XSession::resizeAndWait(Window window, QSize size, int timeoutMs)
{
    resize(window, size);
    // The order matters: once the server shows the new size, the configure event is already on its
    // way, so a ping sent after it is answered only after the program has handled it. Each wait
    // has its own timeoutMs, so the call can take about twice that.
    return waitFor([&] { return geometry(window).size() == size; }, timeoutMs, m_watched)
        && ping(window, timeoutMs);
}

// A WM_PROTOCOLS message, as a window manager sends it: the protocol, then its two arguments.
void XSession::sendProtocol(Window window, const char *protocol, long first, long second)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, protocol, False));
    event.xclient.data.l[1] = first;
    event.xclient.data.l[2] = second;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

// Only asks: the program decides what to do, and the call returns without waiting for the window
// to go.
void XSession::requestClose(Window window)
{
    sendProtocol(window, "WM_DELETE_WINDOW", CurrentTime, 0);
}

bool XSession::ping(Window window, int timeoutMs)
{
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(m_display, "_NET_WM_PING", False);
    // A new number for each ping keeps a late answer from counting for the next one: if ping 1
    // timed out, its answer carries 1 while the second ping waits for 2.
    const long stamp = ++m_pings; // a timestamp, to the program: it sends it back unchanged
    sendProtocol(window, "_NET_WM_PING", stamp, long(window));
    return waitFor(
        [&] {
            // Takes every queued event and drops those that are not this answer, so nothing else
            // can later be read from this connection's queue.
            while (XPending(m_display)) {
                XEvent answer;
                XNextEvent(m_display, &answer);
                if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                    && Atom(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == stamp
                    && Window(answer.xclient.data.l[2]) == window)
                    return true;
            }
            return false;
        },
        timeoutMs, m_watched);
}

std::vector<unsigned> XSession::pixels(Window window, const QRect &rect) const
{
    std::vector<unsigned> result;
    // Past the window's edge the server would answer with an error, which ends the client.
    if (!QRect(QPoint(), geometry(window).size()).contains(rect))
        return result;
    // The window must be viewable and the rectangle on the screen, or the server answers with an
    // error as well. Parts covered by other windows have no defined contents.
    XImage *image = XGetImage(m_display, window, rect.x(), rect.y(), unsigned(rect.width()),
                              unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!image)
        return result;
    result.reserve(std::size_t(rect.width()) * rect.height());
    // Pixel (x, y) of the rectangle lands at index y * width + x. The mask keeps the low 24 bits,
    // so 0xff102030 becomes 0x102030.
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            result.push_back(unsigned(XGetPixel(image, x, y)) & 0xffffffu);
    XDestroyImage(image);
    return result;
}
