#include "guardedprocess.h"
#include "referencepicture.h"
#include "windowprogram.h"
#include "windowscenarios.h"
#include "xsession.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <sys/syscall.h>

#include <memory>

// The built program in a real X server, driven as a person would: it opens where it should,
// a real click on Draw puts the exact picture on the screen, a resized window centres the next
// picture anew, and closing the window ends the process cleanly.
class TestRealWindow : public QObject, private WindowUnderTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOneWindowAtItsStoredPlace();
    void windowNamesItsDesktopEntry();
    void pressAtASmallClientLeavesTheRestBackground();
    void clickDrawsTheReferencePicture();
    void pressAfterResizeDrawsTheRecentredPicture_data();
    void pressAfterResizeDrawsTheRecentredPicture();
    void closingTheWindowExitsWithZero();
    void displayDepthIsDrawnOrRefused_data();
    void displayDepthIsDrawnOrRefused();
    void lostDisplayEndsTheProgram_data();
    void lostDisplayEndsTheProgram();
    void withoutADisplayItSaysWhyAndExits_data();
    void withoutADisplayItSaysWhyAndExits();

private:
    // WindowUnderTest: with no window manager, the X window is the client area.
    XSession &session() override { return m_session; }
    XSession::Window shownIn() const override { return m_window; }
    QPoint clientOrigin() const override { return {}; }
    QSize clientSize() const override { return m_session.geometry(m_window).size(); }
    bool resizeClient(QSize client) override
    {
        return m_session.resizeAndWait(m_window, client, WindowProgram::scaled(10000));
    }
    void close() override { m_session.requestClose(m_window); }
    std::vector<GuardedProcess *> watched() override { return { &m_program }; }
    GuardedProcess &program() override { return m_program; }

    XSession m_session;
    GuardedProcess m_program; // declared after the session, so it ends before its X server
    XSession::Window m_window = 0;
};

namespace {

using WindowProgram::scaled;

// JULIASET_LAUNCHER runs the program under a tool (valgrind).
void startProgram(GuardedProcess &program, const QString &display)
{
    WindowProgram::start(program, display, WindowProgram::launcherFromEnvironment(),
                         QStringLiteral(JULIASET_EXECUTABLE));
}

using WindowProgram::drawButton;
using WindowProgram::paintArea;

using WindowProgram::mismatches;

} // namespace

void TestRealWindow::initTestCase()
{
    QString error;
    if (!m_session.start(&error))
        QFAIL(qPrintable(error));
    m_program.forwardOutput();
    m_session.watch(m_program);
    startProgram(m_program, m_session.displayName());
    QVERIFY2(m_program.waitForStarted(10000), qPrintable(m_program.errorString()));
    QVERIFY2(waitFor([this] { return !m_session.topLevelWindowsNamed("Form1").empty(); },
                     scaled(10000), { &m_program }),
             "no window captioned Form1 appeared");
    m_window = m_session.topLevelWindowsNamed("Form1").front();
    QVERIFY2(waitFor([this] { return WindowProgram::firstPaintShown(m_session, m_window, {}); },
                     scaled(10000), { &m_program }),
             "the window's first paint did not show the button over a one-coloured paint area");
}

void TestRealWindow::opensOneWindowAtItsStoredPlace()
{
    QCOMPARE(m_session.topLevelWindowsNamed("Form1").size(), std::size_t(1));
    QCOMPARE(m_session.geometry(m_window), QRect(309, 127, 789, 640));
    auto icons = m_session.iconSizes(m_window);
    std::sort(icons.begin(), icons.end());
    QCOMPARE(icons, (std::vector<int> { 16, 32, 48, 64, 128, 256 }));
    WindowScenarios::nothingDrawnBeforeAPress(*this);
}

// A shell finds the window's menu entry and icon by its WM_CLASS, which the entry names as its
// StartupWMClass: the short application name, which screen readers say too. (On Wayland the
// app_id is the entry's own name; tst_waylandwindow checks it.)
void TestRealWindow::windowNamesItsDesktopEntry()
{
    QFile entry(QStringLiteral(JULIA_DESKTOP_FILE));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QString startupClass;
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(u'\n'))
        if (line.startsWith(QStringLiteral("StartupWMClass=")))
            startupClass = line.mid(line.indexOf(u'=') + 1);
    QCOMPARE(startupClass, QStringLiteral("juliaset"));
    QCOMPARE(QFileInfo(entry.fileName()).completeBaseName(), QStringLiteral(JULIA_DESKTOP_ID));
    QCOMPARE(m_session.windowClass(m_window),
             (QStringList { QStringLiteral("juliaset"), startupClass }));
}

// Before any other press, so that what no press reached is still the background.
void TestRealWindow::pressAtASmallClientLeavesTheRestBackground()
{
    WindowScenarios::pressAtASmallClientLeavesTheRestBackground(*this);
}

void TestRealWindow::clickDrawsTheReferencePicture()
{
    WindowScenarios::pressDrawsTheReferencePicture(*this);
}

void TestRealWindow::pressAfterResizeDrawsTheRecentredPicture_data()
{
    WindowScenarios::addPressesAfterAResize();
}

void TestRealWindow::pressAfterResizeDrawsTheRecentredPicture()
{
    QFETCH(QSize, client);
    QFETCH(QString, key);
    QVERIFY2(resizeClient(client), "the window did not take its new size");
    WindowScenarios::pressDrawsTheReferencePicture(*this, key);
}

void TestRealWindow::closingTheWindowExitsWithZero()
{
    WindowScenarios::closingEndsTheProgramWithZero(*this);
}

void TestRealWindow::lostDisplayEndsTheProgram_data()
{
    QTest::addColumn<bool>("whileWriting");
    QTest::addColumn<int>("times");
    QTest::newRow("idle") << false << 1;
    // The server stopped under a press, so that the program's picture fills its socket and its
    // write blocks, then killed: the write fails for certain, every time.
    QTest::newRow("while it writes the picture") << true << 5;
}

// The X server goes away under a running program: it must end, with an error code and a word
// on why, instead of hanging, drawing into nothing or dying of SIGPIPE.
void TestRealWindow::lostDisplayEndsTheProgram()
{
    QFETCH(bool, whileWriting);
    QFETCH(int, times);
    for (int time = 0; time < times; ++time) {
        auto session = std::make_unique<XSession>();
        QString error;
        if (!session->start(&error))
            QFAIL(qPrintable(error));
        GuardedProcess program;
        // The picture over the socket, as to a remote display, not through shared memory.
        qputenv("QT_XCB_NO_MITSHM", "1");
        startProgram(program, session->displayName());
        qunsetenv("QT_XCB_NO_MITSHM");
        QVERIFY(program.waitForStarted(10000));
        QVERIFY(waitFor([&] { return !session->topLevelWindowsNamed("Form1").empty(); },
                        scaled(10000), { &program }));
        const XSession::Window window = session->topLevelWindowsNamed("Form1").front();
        QVERIFY(waitFor([&] { return WindowProgram::firstPaintShown(*session, window, {}); },
                        scaled(10000), { &program }));

        // Whichever write meets the closed connection, it fails with EPIPE, which the program
        // reports, instead of raising SIGPIPE, which would kill it without a word: the race
        // below is one the program cannot lose, even where it falls otherwise than here.
        QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        const QByteArray statusText = status.readAll();
        const qsizetype at = statusText.indexOf("SigIgn:");
        const QByteArray ignored
            = statusText.mid(at + 7, statusText.indexOf('\n', at) - at - 7).trimmed();
        QVERIFY2(at >= 0 && (ignored.toULongLong(nullptr, 16) & (1ull << (SIGPIPE - 1))),
                 "SIGPIPE is not ignored");

        if (whileWriting) {
            // Blocked writing: libxcb waits in poll() for its socket to take more.
            const qint64 pid = program.processId();
            const auto writing = [pid] {
                QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
                if (!syscall.open(QIODevice::ReadOnly))
                    return false;
                const QList<QByteArray> call = syscall.readAll().split(' ');
                if (call.size() < 3 || call[0].toInt() != SYS_poll || call[2] != "0x1")
                    return false;
                QFile memory(QStringLiteral("/proc/%1/mem").arg(pid));
                pollfd watched {};
                return memory.open(QIODevice::ReadOnly)
                    && memory.seek(call[1].toULongLong(nullptr, 16))
                    && memory.read(reinterpret_cast<char *>(&watched), sizeof watched)
                    == sizeof watched
                    && (watched.events & POLLOUT);
            };
            // A press, the server stopped under it. Now and then Qt first waits for a reply of
            // the server's instead of writing; then the server is let go on, and the press is
            // made again.
            bool blocked = false;
            for (int attempt = 0; attempt < 3 && !blocked; ++attempt) {
                session->click(session->geometry(window).topLeft() + drawButton.center());
                session->pauseServer();
                blocked = waitFor(writing, scaled(attempt < 2 ? 3000 : 10000), { &program });
                if (!blocked)
                    session->resumeServer();
            }
            QVERIFY2(blocked, "the program did not block writing to the stopped server");
            session->killServer();
        }
        session.reset(); // disconnects and stops the server, if it is still there
        QVERIFY2(program.waitForFinished(scaled(20000)),
                 "the program did not notice its display going");
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("killed by signal %1").arg(program.exitCode())));
        QVERIFY(program.exitCode() != 0);
        QVERIFY2(said.contains(QStringLiteral("The X11 connection broke")), qPrintable(said));
    }
}

void TestRealWindow::displayDepthIsDrawnOrRefused_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("said"); // empty: it draws, and says nothing
    QTest::newRow("8 bits, which Qt cannot draw on")
        << 8
        << QStringLiteral("juliaset: cannot draw on display \"%1\" at 8 bits per pixel; it "
                          "needs 15 or more\n");
    QTest::newRow("16 bits, in the colours it has") << 16 << QString();
}

namespace {

// What the program said on stderr, less Qt's note of a session without XDG_RUNTIME_DIR, which
// is the test machine's and not the program's, and what a launcher (valgrind) said of its own.
QString saidByTheProgram(QProcess &program)
{
    static const QRegularExpression launcher(QStringLiteral("^==[0-9]+=="));
    QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n');
    lines.removeIf([](const QString &line) {
        return line.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))
            || launcher.match(line).hasMatch();
    });
    return lines.join(u'\n');
}

} // namespace

// A display of too few colours for Qt to draw on gets one line saying so and status 1, never a
// black window and a stream of painter errors; one of 16 bits gets the picture in its colours.
void TestRealWindow::displayDepthIsDrawnOrRefused()
{
    QFETCH(int, depth);
    QFETCH(QString, said);
    XSession session;
    QString error;
    if (!session.start(&error, depth))
        QFAIL(qPrintable(error));
    GuardedProcess program;
    startProgram(program, session.displayName());
    QVERIFY(program.waitForStarted(10000));
    if (!said.isEmpty()) {
        QVERIFY2(program.waitForFinished(scaled(10000)), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(saidByTheProgram(program), said.arg(session.displayName()));
        return;
    }
    QVERIFY(waitFor([&] { return !session.topLevelWindowsNamed("Form1").empty(); }, scaled(10000),
                    { &program }));
    const XSession::Window window = session.topLevelWindowsNamed("Form1").front();
    QVERIFY(waitFor([&] { return WindowProgram::firstPaintShown(session, window, {}); },
                    scaled(10000), { &program }));
    session.click(session.geometry(window).topLeft() + drawButton.center());
    // The point 0 + 0i and the top-left corner escape after different numbers of steps, so
    // their shades differ in any colours the display has.
    const QRect origin(394 + paintArea.x(), 320 + paintArea.y(), 1, 1);
    const QRect corner(paintArea.topLeft(), QSize(1, 1));
    QVERIFY(
        waitFor([&] { return session.pixels(window, origin) != session.pixels(window, corner); },
                scaled(10000), { &program }));
    session.requestClose(window);
    QVERIFY(program.waitForFinished(scaled(10000)));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(saidByTheProgram(program), QString());
}

void TestRealWindow::withoutADisplayItSaysWhyAndExits_data()
{
    // A display that no server answers. Not the number of a session that has just ended: tests
    // running beside this one start servers of their own, and the lowest free number is what
    // Xvfb takes. No server is ever started this high.
    const QString unansweredDisplay = QStringLiteral(":32765");
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/.X11-unix/X32765")));
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE to set, or NAME to unset
    QTest::addColumn<QString>("said");
    QTest::newRow("no DISPLAY, no WAYLAND_DISPLAY")
        << QStringList { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }
        << QStringLiteral("juliaset: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n");
    QTest::newRow("DISPLAY names no server")
        << QStringList { "DISPLAY=" + unansweredDisplay, "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }
        << QStringLiteral("juliaset: cannot open display \"%1\"\n").arg(unansweredDisplay);
    QTest::newRow("QT_QPA_PLATFORM names no plugin")
        << QStringList { "QT_QPA_PLATFORM=nosuchplatform" }
        << QStringLiteral("juliaset: no Qt platform plugin \"nosuchplatform\" is installed\n");
}

// Without a display to open, one line says so and the status is 1: no abort, no core file, no
// advice to reinstall.
void TestRealWindow::withoutADisplayItSaysWhyAndExits()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, said);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0)
            variables.remove(entry);
        else
            variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    GuardedProcess program;
    program.setProcessEnvironment(variables);
    program.start(QStringLiteral(JULIASET_EXECUTABLE), {});
    QVERIFY2(program.waitForFinished(scaled(10000)), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), said);
}

QTEST_GUILESS_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
