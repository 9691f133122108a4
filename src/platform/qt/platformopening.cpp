#include "platformopening.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QRegularExpression>
#include <QScreen>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace PlatformOpening {

namespace {

struct HeldMessage
{
    QtMsgType type;
    // Copied, because the context's own pointer is only good during the handler's call.
    QByteArray category;
    QString text;
};

std::mutex heldLock; // Qt's plugins may speak from threads of their own
QList<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;
QByteArray programName = "juliaset";

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::lock_guard lock(heldLock);
    if (type != QtFatalMsg) {
        held.append({ type, context.category, text });
        return;
    }
    // The held texts go along with the fatal one, so a plugin named in an earlier warning still
    // reaches failure().
    QStringList said;
    for (const HeldMessage &message : held)
        said << message.text;
    said << text;
    std::fprintf(stderr, "%s: %s\n", programName.constData(),
                 failure(said).toLocal8Bit().constData());
    std::fflush(stderr);
    // _Exit runs no destructors or atexit handlers and need not flush stdio, hence the flush
    // before it.
    std::_Exit(EXIT_FAILURE);
}

QString describe(const QString &plugin, bool missing)
{
    if (missing)
        return QStringLiteral("no Qt platform plugin \"%1\" is installed").arg(plugin);
    if (plugin == u"xcb") {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (!display.isEmpty())
            return QStringLiteral("cannot open display \"%1\"").arg(display);
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            ? QStringLiteral("no display (DISPLAY and WAYLAND_DISPLAY are unset)")
            : QStringLiteral("no X display (DISPLAY is unset)");
    }
    if (plugin.startsWith(u"wayland")) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        return display.isEmpty()
            ? QStringLiteral("no Wayland display (WAYLAND_DISPLAY is unset)")
            : QStringLiteral("cannot connect to Wayland display \"%1\"").arg(display);
    }
    return QStringLiteral("cannot open Qt's platform \"%1\"").arg(plugin);
}

} // namespace

int &begin(int &argc, char **argv)
{
    if (argc > 0 && argv[0]) {
        const char *slash = std::strrchr(argv[0], '/');
        programName = slash ? slash + 1 : argv[0];
    }
    previousHandler = qInstallMessageHandler(hold);
    // A display connection whose server has gone must fail the write, so that Qt reports the
    // broken connection and the program ends with a word, not die of SIGPIPE mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    return argc;
}

void requireDrawableDepth()
{
    constexpr int leastDepth = 15; // Qt's raster images for a window start at RGB555
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= leastDepth)
        return;
    const QString display = QGuiApplication::platformName() == u"xcb"
        ? qEnvironmentVariable("DISPLAY")
        : qEnvironmentVariable("WAYLAND_DISPLAY");
    std::fprintf(
        stderr, "%s: cannot draw on display \"%s\" at %d bits per pixel; it needs %d or more\n",
        programName.constData(), display.toLocal8Bit().constData(), screen->depth(), leastDepth);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void end()
{
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> messages;
    {
        std::lock_guard lock(heldLock);
        // Swapped out so that the lock is free during the replay, whatever the earlier handler
        // does.
        messages.swap(held);
    }
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        if (previousHandler)
            previousHandler(message.type, context, message.text);
    }
}

QString failure(const QStringList &messages)
{
    // Qt names each plugin it tried: 'Could not load the Qt platform plugin "xcb" ...' or, for
    // one that is not there, 'Could not find the Qt platform plugin "nosuch" ...'.
    static const QRegularExpression tried(
        QStringLiteral("Could not (load|find) the Qt platform plugin \"([^\"]*)\""));
    // Each reason is listed once, in the order the plugins were named. If xcb fails to load with
    // DISPLAY set to :0 and nosuch is not found, the result is: cannot open display ":0"; no Qt
    // platform plugin "nosuch" is installed.
    QStringList reasons;
    for (const QString &message : messages) {
        for (const QRegularExpressionMatch &match : tried.globalMatch(message)) {
            const QString reason = describe(match.captured(2), match.captured(1) == u"find");
            if (!reasons.contains(reason))
                reasons << reason;
        }
    }
    if (reasons.isEmpty())
        return QStringLiteral("cannot open a display");
    return reasons.join(QStringLiteral("; "));
}

} // namespace PlatformOpening
