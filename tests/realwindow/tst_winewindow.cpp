#include "guardedprocess.h"
#include "referencepicture.h"
#include "windowprogram.h"
#include "windowscenarios.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The Windows program under Wine, in a real X server, driven as a person would: one window at
// its stored place with its client area just inside the frame Wine draws, nothing in the paint
// area before a press, the exact picture after a click, Space or Enter, the picture re-centred
// after a resize and kept over unmapping and mapping, and closing ending the process with 0.
class TestWineWindow : public QObject, private WindowUnderTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOneWindowInsideItsFrame();
    void pressAtASmallClientLeavesTheRestBackground();
    void clickDrawsTheReferencePicture();
    void pictureIsKeptOverUnmapAndMap();
    void pressAfterResizeDrawsTheRecentredPicture_data();
    void pressAfterResizeDrawsTheRecentredPicture();
    void closingTheWindowExitsWithZero();
    void noDllPlantedBesideTheProgramIsLoaded();

private:
    // Runs a copy of the program in folder, with WINEDLLOVERRIDES extended by overrides: a press
    // must draw the picture and closing end it. WINEDEBUG's list of loaded DLLs goes to loadLog.
    void runInFolder(const QString &folder, const QString &overrides, const QString &loadLog);

    // WindowUnderTest
    XSession &session() override { return m_session; }
    XSession::Window shownIn() const override { return m_window; }
    QPoint clientOrigin() const override; // inside the frame Wine draws
    QSize clientSize() const override { return m_client; }
    bool resizeClient(QSize client) override;
    void close() override { m_session.requestClose(m_window); }
    std::vector<GuardedProcess *> watched() override { return { m_running }; }
    GuardedProcess &program() override { return *m_running; }

    XSession m_session;
    GuardedProcess m_program; // declared after the session, so it ends before its X server
    XSession::Window m_window = 0;
    QSize m_client = StoredWindow::client;
    GuardedProcess *m_running = &m_program; // the program the scenarios are run on
};

namespace {

using WindowProgram::scaled;

using WindowProgram::drawButton;
using WindowProgram::paintArea;

} // namespace

void TestWineWindow::initTestCase()
{
    QString error;
    if (!m_session.start(&error))
        QFAIL(qPrintable(error));
    const QString program = qEnvironmentVariable("JULIASET_PROGRAM");
    QVERIFY2(!program.isEmpty(), "JULIASET_PROGRAM names no executable");
    m_program.forwardOutput();
    m_session.watch(m_program);
    WindowProgram::start(m_program, m_session.displayName(),
                         WindowProgram::launcherFromEnvironment({ QStringLiteral("wine") }),
                         program);
    QVERIFY2(m_program.waitForStarted(10000), qPrintable(m_program.errorString()));
    QVERIFY2(waitFor([this] { return !m_session.topLevelWindowsNamed("Form1").empty(); },
                     scaled(60000), { &m_program }),
             "no window captioned Form1 appeared");
    m_window = m_session.topLevelWindowsNamed("Form1").front();
    QVERIFY2(
        waitFor(
            [this] { return WindowProgram::firstPaintShown(m_session, m_window, clientOrigin()); },
            scaled(20000), { &m_program }),
        "the window's first paint did not show the button over a one-coloured paint area");
}

// Wine draws the frame itself: a border of equal width on the left, right and bottom, and the
// border and the caption at the top.
QPoint TestWineWindow::clientOrigin() const
{
    const QRect frame = m_session.geometry(m_window);
    const int border = (frame.width() - m_client.width()) / 2;
    return QPoint(border, frame.height() - m_client.height() - border);
}

void TestWineWindow::opensOneWindowInsideItsFrame()
{
    QCOMPARE(m_session.topLevelWindowsNamed("Form1").size(), std::size_t(1));
    const QRect frame = m_session.geometry(m_window);
    QCOMPARE(frame.topLeft(), QPoint(309, 127));
    const QPoint client = clientOrigin();
    QVERIFY2(client.x() > 0 && client.y() > client.x() && client.y() < 64,
             qPrintable(QStringLiteral("frame %1 x %2").arg(frame.width()).arg(frame.height())));
    QCOMPARE(frame.width(), m_client.width() + 2 * client.x());

    WindowScenarios::nothingDrawnBeforeAPress(*this);
}

bool TestWineWindow::resizeClient(QSize client)
{
    const QPoint frame = clientOrigin();
    const QSize outer = client + QSize(2 * frame.x(), frame.y() + frame.x());
    m_client = client;
    return m_session.resizeAndWait(m_window, outer, scaled(10000));
}

void TestWineWindow::pressAtASmallClientLeavesTheRestBackground()
{
    WindowScenarios::pressAtASmallClientLeavesTheRestBackground(*this);
}

void TestWineWindow::clickDrawsTheReferencePicture()
{
    WindowScenarios::pressDrawsTheReferencePicture(*this);
}

void TestWineWindow::pictureIsKeptOverUnmapAndMap()
{
    m_session.unmap(m_window);
    QVERIFY(waitFor([&] { return m_session.topLevelWindowsNamed("Form1").empty(); }, scaled(10000),
                    { &m_program }));
    m_session.map(m_window);
    QVERIFY(waitFor([&] { return !m_session.topLevelWindowsNamed("Form1").empty(); }, scaled(10000),
                    { &m_program }));
    // Shown again as it was, without a press.
    const ReferencePicture drawn(StoredWindow::clientWidth, StoredWindow::clientHeight,
                                 paintArea.width(), paintArea.height());
    const auto wrong = [&](bool report) {
        return WindowProgram::mismatches(
            m_session.pixels(m_window, paintArea.translated(clientOrigin())), drawn, report);
    };
    if (!waitFor([&] { return wrong(false) == 0; }, scaled(10000), { &m_program }))
        QCOMPARE(wrong(true), 0);
}

void TestWineWindow::pressAfterResizeDrawsTheRecentredPicture_data()
{
    WindowScenarios::addPressesAfterAResize();
}

void TestWineWindow::pressAfterResizeDrawsTheRecentredPicture()
{
    QFETCH(QSize, client);
    QFETCH(QString, key);
    QVERIFY(resizeClient(client));
    WindowScenarios::pressDrawsTheReferencePicture(*this, key);
}

void TestWineWindow::closingTheWindowExitsWithZero()
{
    WindowScenarios::closingEndsTheProgramWithZero(*this);
}

void TestWineWindow::runInFolder(const QString &folder, const QString &overrides,
                                 const QString &loadLog)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_session.displayName());
    environment.insert("WINEDLLOVERRIDES",
                       environment.value("WINEDLLOVERRIDES") + u';' + overrides);
    if (!loadLog.isEmpty())
        environment.insert("WINEDEBUG", "-all,+loaddll");
    GuardedProcess program;
    program.setProcessEnvironment(environment);
    if (!loadLog.isEmpty())
        program.setStandardErrorFile(loadLog);
    QStringList command = WindowProgram::launcherFromEnvironment({ QStringLiteral("wine") });
    command << QDir(folder).filePath("juliaset.exe");
    program.start(command.takeFirst(), command);
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QVERIFY2(waitFor([&] { return !m_session.topLevelWindowsNamed("Form1").empty(); },
                     scaled(60000), { &program }),
             "no window captioned Form1 appeared");
    m_window = m_session.topLevelWindowsNamed("Form1").front();
    m_client = StoredWindow::client;
    m_running = &program;
    const auto watchedAgain = qScopeGuard([this] { m_running = &m_program; });
    QVERIFY(waitFor(
        [this] { return WindowProgram::firstPaintShown(m_session, m_window, clientOrigin()); },
        scaled(20000), { &program }));
    WindowScenarios::pressDrawsTheReferencePicture(*this);
    if (QTest::currentTestFailed())
        return;
    WindowScenarios::closingEndsTheProgramWithZero(*this);
}

// Windows looks for a DLL that is not a KnownDLL in the executable's folder first, unless the
// program keeps the search to the system folder. Every DLL the program loads in a press and a
// close, planted beside it under its name with native-first loading (as Windows searches), must
// be left alone, and the program must still work.
void TestWineWindow::noDllPlantedBesideTheProgramIsLoaded()
{
    const QString marker = qEnvironmentVariable("JULIASET_MARKER_DLL");
    QVERIFY2(QFile::exists(marker), "JULIASET_MARKER_DLL names no DLL");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(qEnvironmentVariable("JULIASET_PROGRAM"), folder.filePath("juliaset.exe")));

    const QString log = folder.filePath("loaded.log");
    runInFolder(folder.path(), {}, log);
    if (QTest::currentTestFailed())
        return;
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines such as 0104:trace:loaddll:build_module Loaded L"C:\\windows\\system32\\uxtheme.dll";
    // other processes (Wine's services) load their own executables, and their threads are left
    // out.
    static const QRegularExpression loaded(
        QStringLiteral(R"re(^([0-9a-f]+):trace:loaddll:\w+ Loaded L"(?:[^"]*\\)?([^"\\]+)")re"),
        QRegularExpression::MultilineOption);
    QSet<QString> others;
    QMultiHash<QString, QString> byThread;
    for (auto match = loaded.globalMatch(QString::fromLocal8Bit(file.readAll()));
         match.hasNext();) {
        const auto found = match.next();
        const QString name = found.captured(2).toLower();
        if (name.endsWith(".exe") && name != "juliaset.exe")
            others.insert(found.captured(1));
        byThread.insert(found.captured(1), name);
    }
    QSet<QString> dlls;
    for (auto entry = byThread.cbegin(); entry != byThread.cend(); ++entry)
        if (!others.contains(entry.key()) && !entry.value().endsWith(".exe"))
            dlls.insert(entry.value());
    QStringList every = dlls.values();
    every.sort();
    qInfo("loaded in a press and a close: %s", qPrintable(every.join(u' ')));
    QVERIFY2(dlls.contains("uxtheme.dll") && dlls.contains("xmllite.dll"),
             qPrintable(every.join(u' ')));

    // Windows 10's KnownDLLs (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs),
    // with ntdll and kernelbase, which are always the system's: mapped from the system, whatever
    // lies beside the program.
    static const QSet<QString> knownDlls {
        "advapi32.dll", "clbcatq.dll",    "combase.dll",  "comdlg32.dll", "coml2.dll",
        "difxapi.dll",  "gdi32.dll",      "gdiplus.dll",  "imagehlp.dll", "imm32.dll",
        "kernel32.dll", "kernelbase.dll", "msctf.dll",    "msvcrt.dll",   "normaliz.dll",
        "nsi.dll",      "ntdll.dll",      "ole32.dll",    "oleaut32.dll", "psapi.dll",
        "rpcrt4.dll",   "sechost.dll",    "setupapi.dll", "shcore.dll",   "shell32.dll",
        "shlwapi.dll",  "user32.dll",     "wldap32.dll",  "ws2_32.dll"
    };
    // What Wine loads from the executable's folder on its own account, which no program can
    // keep to the system folder under Wine: the imports of Wine's own DLLs, resolved before the
    // program's first instruction by a search that ignores the executable's DependentLoadFlags
    // (Windows resolves its system DLLs' imports through the KnownDLLs, or by those flags);
    // msimg32, which Wine's uxtheme delay-loads by a search that ignores
    // SetDefaultDllDirectories (Windows' delay-load helper honours it); and Wine's display driver.
    static const QSet<QString> wineItself { "version.dll",  "zlib1.dll",   "win32u.dll",
                                            "ucrtbase.dll", "msimg32.dll", "winex11.drv" };
    QStringList planted;
    for (const QString &dll : dlls) {
        if (knownDlls.contains(dll) || wineItself.contains(dll))
            continue;
        planted << dll;
        const QString copy = folder.filePath(dll);
        QVERIFY(QFile::copy(marker, copy));
        runInFolder(folder.path(), QFileInfo(dll).completeBaseName() + "=n,b", {});
        const bool loadedIt = QFile::exists(copy + ".loaded");
        QFile::remove(copy);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable("the program failed with " + dll + " planted beside it"));
        QVERIFY2(!loadedIt, qPrintable("the program loaded the " + dll + " planted beside it"));
    }
    QVERIFY(!planted.isEmpty());
    qInfo("planted, and left alone: %s", qPrintable(planted.join(u' ')));
}

QTEST_GUILESS_MAIN(TestWineWindow)
#include "tst_winewindow.moc"
