#include "guardedprocess.h"
#include "referencepicture.h"
#include "windowprogram.h"
#include "windowscenarios.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The program on Wayland, as most Linux desktops run it now: a real compositor (weston, on its
// X11 backend inside the test's own Xvfb, so that XTEST input reaches the program through it),
// the program on Qt's wayland platform. The window appears with the decoration Qt draws on
// Wayland, a click on Draw puts the exact picture on the screen for the client size the
// compositor gave, and a click on the decoration's close button ends the program with 0. The
// window's app_id names the desktop entry, as shells match windows to entries and icons.
class TestWaylandWindow : public QObject, private WindowUnderTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAppearsWithNothingDrawn();
    void clickDrawsTheReferencePicture();
    void closeButtonEndsTheProgramWithZero();
    void appIdNamesTheDesktopEntry();

private:
    QRect frame() const; // the window with its decoration, on weston's output
    void parkPointer(); // where weston's pointer hides nothing
    QRect client() const { return m_frame.marginsRemoved(decoration); }

    // WindowUnderTest: the client as weston's output shows it, in the X window of that output.
    XSession &session() override { return m_session; }
    XSession::Window shownIn() const override { return m_output; }
    QPoint clientOrigin() const override { return client().topLeft(); }
    QSize clientSize() const override { return client().size(); }
    bool resizeClient(QSize) override { return false; } // the compositor's to give
    void click(QPoint inClient) override;
    void close() override;
    std::vector<GuardedProcess *> watched() override { return { &m_weston, &m_program }; }
    GuardedProcess &program() override { return m_program; }

    // In the order they start, so that each ends before what it runs on.
    XSession m_session;
    QTemporaryDir m_runtime; // XDG_RUNTIME_DIR of the compositor and the program
    GuardedProcess m_weston;
    GuardedProcess m_program;
    XSession::Window m_output = 0; // weston's window on the X server
    QRect m_frame;

    // Qt's own decoration on Wayland (the "bradient" plugin): its border and title bar.
    static constexpr QMargins decoration { 3, 30, 3, 3 };
};

namespace {

using WindowProgram::scaled;

const QSize outputSize(1024, 768);
constexpr unsigned background = 0x002244; // weston's desktop, with no panel on it
using WindowProgram::drawButton;
using WindowProgram::paintArea;

} // namespace

void TestWaylandWindow::initTestCase()
{
    QString error;
    if (!m_session.start(&error))
        QFAIL(qPrintable(error));
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString config = m_runtime.filePath(QStringLiteral("weston.ini"));
    QFile ini(config);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[shell]\nbackground-color=0xff002244\npanel-position=none\nlocking=false\n"
              "animation=none\nclose-animation=none\nstartup-animation=none\n"
              "[input-method]\npath=\n");
    ini.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_session.displayName());
    environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString log = m_runtime.filePath(QStringLiteral("weston.log"));
    m_weston.start(QStringLiteral("weston"),
                   { "--backend=x11-backend.so", "--shell=desktop-shell.so", "--use-pixman",
                     "--idle-time=0", "--socket=juliaset-test", "--config=" + config,
                     "--log=" + log, QStringLiteral("--width=%1").arg(outputSize.width()),
                     QStringLiteral("--height=%1").arg(outputSize.height()) });
    QVERIFY2(m_weston.waitForStarted(10000), qPrintable(m_weston.errorString()));
    const auto westonLog = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QVERIFY2(waitFor([&] { return QFile::exists(m_runtime.filePath("juliaset-test")); },
                     scaled(20000), { &m_weston, &m_program }),
             westonLog().constData());
    QVERIFY(waitFor(
        [&] {
            for (XSession::Window window : m_session.topLevelWindows())
                if (m_session.geometry(window).size() == outputSize)
                    m_output = window;
            return m_output != 0;
        },
        scaled(10000), { &m_weston, &m_program }));
    // The desktop is drawn once its shell client is up, all of it; weston takes the pointer to
    // the corner once its window is there to take it.
    const bool desktop = waitFor(
        [&] {
            parkPointer();
            return frame().isEmpty();
        },
        scaled(20000), { &m_weston, &m_program });
    QVERIFY2(desktop, "weston's desktop is not all background");

    environment.remove("DISPLAY"); // Wayland or nothing
    environment.insert("WAYLAND_DISPLAY", "juliaset-test");
    environment.insert("QT_QPA_PLATFORM", "wayland");
    m_program.setProcessEnvironment(environment);
    m_program.forwardOutput();
    m_program.start(QStringLiteral(JULIASET_EXECUTABLE), {});
    QVERIFY2(m_program.waitForStarted(10000), qPrintable(m_program.errorString()));
    // Found as the part of the desktop that is no longer desktop, with desktop all around it,
    // the same in two looks in a row, and showing its first paint.
    const QRect inner = QRect(QPoint(), outputSize).adjusted(1, 1, -1, -1);
    QRect last;
    QVERIFY2(waitFor(
                 [&] {
                     parkPointer();
                     const QRect found = frame();
                     const bool settled = !found.isEmpty() && found == last && inner.contains(found)
                         && WindowProgram::firstPaintShown(
                             m_session, m_output, found.marginsRemoved(decoration).topLeft());
                     last = found;
                     return settled;
                 },
                 scaled(20000), { &m_weston, &m_program }),
             "no window with its first paint appeared on weston's desktop");
    m_frame = last;
}

// Weston draws its pointer into the output wherever the pointer last was on it: in the
// bottom-right corner its image lies off the output, but for a few pixels that frame() skips.
const QRect pointerCorner(outputSize.width() - 32, outputSize.height() - 32, 32, 32);

void TestWaylandWindow::parkPointer()
{
    // Out of weston's window and back in, so that weston sees the pointer enter it.
    m_session.movePointer(QPoint(outputSize.width() + 16, outputSize.height() + 16));
    m_session.movePointer(QPoint(outputSize.width() - 1, outputSize.height() - 1));
}

QRect TestWaylandWindow::frame() const
{
    const std::vector<unsigned> shown = m_session.pixels(m_output, QRect(QPoint(), outputSize));
    QRect found;
    for (int y = 0; y < outputSize.height(); ++y)
        for (int x = 0; x < outputSize.width(); ++x)
            if (shown[std::size_t(y) * outputSize.width() + x] != background
                && !pointerCorner.contains(x, y))
                found |= QRect(x, y, 1, 1);
    return found;
}

void TestWaylandWindow::click(QPoint inClient)
{
    WindowUnderTest::click(inClient);
    parkPointer();
}

// The decoration's close button: 18 pixels square, 8 from the right, centred in the title bar.
// As a person does: onto the button, then a click. Weston hands the program both in order.
void TestWaylandWindow::close()
{
    const QPoint button(m_frame.right() - 8 - 9, m_frame.top() + decoration.top() / 2);
    m_session.movePointer(button);
    m_session.click(button);
}

void TestWaylandWindow::windowAppearsWithNothingDrawn()
{
    QVERIFY2(QRect(QPoint(), outputSize).contains(paintArea.translated(client().topLeft())),
             "the paint area is off the screen");
    QVERIFY(
        m_session.pixels(m_output, QRect(client().topLeft() + QPoint(2, 2), QSize(1, 1))).front()
        != background);
    WindowScenarios::nothingDrawnBeforeAPress(*this);
}

void TestWaylandWindow::clickDrawsTheReferencePicture()
{
    qInfo("the compositor gave a client of %d x %d at (%d, %d)", client().width(),
          client().height(), client().x(), client().y());
    WindowScenarios::pressDrawsTheReferencePicture(*this);
}

void TestWaylandWindow::closeButtonEndsTheProgramWithZero()
{
    WindowScenarios::closingEndsTheProgramWithZero(*this);
}

void TestWaylandWindow::appIdNamesTheDesktopEntry()
{
    // As the program says it to the compositor: the client's own log of its requests.
    GuardedProcess second;
    QProcessEnvironment environment = m_program.processEnvironment();
    environment.insert("WAYLAND_DEBUG", "client");
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(JULIASET_EXECUTABLE), {});
    QVERIFY2(second.waitForStarted(10000), qPrintable(second.errorString()));
    static const QRegularExpression appId(
        QLatin1String("xdg_toplevel@\\d+\\.set_app_id\\(\"([^\"]*)\"\\)"));
    QByteArray said;
    QRegularExpressionMatch named;
    const bool found = waitFor(
        [&] {
            second.waitForReadyRead(50);
            said += second.readAll();
            named = appId.match(QString::fromUtf8(said));
            return named.hasMatch();
        },
        scaled(10000), { &m_weston, &second });
    QVERIFY2(found, said.right(2000).constData());
    QCOMPARE(named.captured(1), QStringLiteral(JULIA_DESKTOP_ID));
}

QTEST_GUILESS_MAIN(TestWaylandWindow)
#include "tst_waylandwindow.moc"
