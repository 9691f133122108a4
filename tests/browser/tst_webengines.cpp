// The web build as a person uses it, in each engine people use, each driven through its own
// protocol on a display of the test's own: Chromium over the DevTools protocol, Firefox ESR over
// WebDriver BiDi, WebKitGTK's MiniBrowser over W3C WebDriver (JULIA_WEB_ENGINE: chromium,
// firefox or webkit). The page is served by the test's own server on 127.0.0.1, pressed with
// real clicks and keys, and its canvas read back pixel by pixel against MPFR's picture.
#include "bidi.h"
#include "devtools.h"
#include "errortext.h"
#include "formscenarios.h"
#include "mpfrreference.h"
#include "pagechecks.h"
#include "pressrowsdata.h"
#include "staticserver.h"
#include "storedwindow.h"
#include "webdriver.h"
#include "webformundertest.h"
#include "xsession.h"

#include <QDir>
#include <QJsonArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

class TestWebEngines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageIsTheWindow();
    void clickDrawsMpfrPicture_data();
    void clickDrawsMpfrPicture();
    void pressesDrawMpfrPicture_data();
    void pressesDrawMpfrPicture();
    void keysPressTheButton_data();
    void keysPressTheButton();
    void gripResizeKeepsThePictureAndTheNextPressRecentres();
    void gripResizesFromTheKeyboard();
    void smallViewportKeepsOnlyWhatItShowed();
    void errorBoxOkCarriesOnCancelEnds();
    void withoutSimdTheExactFallbackDraws();
    void openedAsAFileItWorks();
    void failingToStartIsSaid_data();
    void failingToStartIsSaid();
    void startsWhereTrustedTypesAreRequired();
    void loadsWithNoErrorOrViolation_data();
    void loadsWithNoErrorOrViolation();

private:
    bool openPage(int width, int height);
    QByteArray canvasPixels(); // R, G, B, A, rows top-down
    void clickIntoWindow(int x, int y);
    void tabTo(const QString &id);
    // Runs a scenario on the page's window, and fails the test with all it said.
    void
    runScenario(const std::function<void(FormUnderTest &, const FormScenarios::Fail &)> &scenario);
    QString windowBox();
    bool waitForWindowBox(int width, int height);
    bool engineHasSimd() const { return !qEnvironmentVariableIsSet("JULIA_WEB_NO_SIMD"); }

    XSession m_session;
    std::unique_ptr<StaticServer> m_server;
    std::unique_ptr<PageDriver> m_browser;
};

namespace {

using PageChecks::boxOf;
using PageChecks::buttonX;
using PageChecks::buttonY;
using PageChecks::mismatches;
using StoredWindow::clientHeight;
using StoredWindow::clientWidth;
using StoredWindow::paintAreaHeight;
using StoredWindow::paintAreaWidth;

const QString formShown = QStringLiteral(
    "(() => { const b = document.getElementById('Button1'); return !!b && !b.hidden; })()");

QString siteFolder()
{
    return QString::fromLocal8Bit(qgetenv("JULIA_WEB_SITE"));
}

// A copy of the site whose page runs the script first, before its own: the page's policy lets
// it load scripts of its own origin only, so the script is a file beside it.
bool copySiteRunningFirst(const QTemporaryDir &copy, const QByteArray &script)
{
    const QDir site(siteFolder());
    for (const QString &name : site.entryList(QDir::Files))
        if (!QFile::copy(site.filePath(name), copy.filePath(name)))
            return false;
    if (script.isEmpty())
        return true;
    QFile first(copy.filePath(QStringLiteral("first.js")));
    QFile page(copy.filePath(QStringLiteral("index.html")));
    if (!first.open(QIODevice::WriteOnly) || first.write(script) != script.size()
        || !page.open(QIODevice::ReadOnly))
        return false;
    QByteArray html = page.readAll();
    page.close();
    const QByteArray pageScript = "<script src=\"page.js\"></script>";
    if (!html.contains(pageScript))
        return false;
    html.replace(pageScript, "<script src=\"first.js\"></script>" + pageScript);
    return page.open(QIODevice::WriteOnly | QIODevice::Truncate) && page.write(html) == html.size();
}

} // namespace

void TestWebEngines::initTestCase()
{
    QVERIFY2(!siteFolder().isEmpty(), "JULIA_WEB_SITE names the web build's static folder");
    m_server = std::make_unique<StaticServer>(siteFolder());
    QVERIFY(m_server->isListening());
    const QByteArray engine = qgetenv("JULIA_WEB_ENGINE");
    if (engine == "chromium") {
        m_browser = std::make_unique<DevTools>();
    } else {
        QString error;
        if (!m_session.start(&error))
            QFAIL(qPrintable(error));
        if (engine == "webkit")
            m_browser = std::make_unique<WebDriver>(m_session.displayName());
        else if (engine == "firefox")
            m_browser = std::make_unique<Bidi>(m_session.displayName());
        else
            QFAIL("JULIA_WEB_ENGINE names no engine: chromium, firefox or webkit");
    }
    QVERIFY2(m_browser->isReady(), qPrintable(m_browser->failure()));
}

bool TestWebEngines::openPage(int width, int height)
{
    const bool opened = m_browser->open(m_server->origin() + QStringLiteral("/"), width, height);
    if (!opened)
        qWarning("%s", qPrintable(m_browser->failure()));
    return opened;
}

QByteArray TestWebEngines::canvasPixels()
{
    return QByteArray::fromBase64(
        m_browser->evaluate(PageChecks::readCanvas()).toString().toLatin1());
}

// On a display with no window manager only a click through the X server makes Firefox's the
// active window; a click of its driver reaches the page but leaves document.hasFocus() false,
// and then keys press no button. Firefox says where its viewport lies on the screen; the other
// engines' driver clicks activate their page themselves.
void TestWebEngines::clickIntoWindow(int x, int y)
{
    const QJsonArray origin
        = m_browser
              ->evaluate(QStringLiteral("typeof mozInnerScreenX === 'number'"
                                        " ? [mozInnerScreenX, mozInnerScreenY] : null"))
              .toArray();
    if (origin.size() != 2) {
        m_browser->click(x, y);
        return;
    }
    m_session.click(QPoint(qRound(origin[0].toDouble()) + x, qRound(origin[1].toDouble()) + y));
    QVERIFY(m_browser->waitFor(QStringLiteral("document.hasFocus()")));
}

// The window's client area on the page, as "x y width height".
QString TestWebEngines::windowBox()
{
    return m_browser->evaluate(boxOf("form")).toString();
}

// Once the page has laid the window out, at the viewport it has then.
bool TestWebEngines::waitForWindowBox(int width, int height)
{
    return m_browser->waitFor(
        QStringLiteral("(%1) === '0 0 %2 %3'").arg(boxOf("form")).arg(width).arg(height));
}

void TestWebEngines::tabTo(const QString &id)
{
    QVERIFY2(
        PageChecks::tabTo(*m_browser, id),
        qPrintable(
            QStringLiteral("the focus is on \"%1\", not %2")
                .arg(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
                     id)));
}

void TestWebEngines::runScenario(
    const std::function<void(FormUnderTest &, const FormScenarios::Fail &)> &scenario)
{
    WebFormUnderTest form(*m_browser, [this] {
        clickIntoWindow(740, 300); // the window's background, right of the paint area
    });
    QStringList failures;
    scenario(form, [&](const std::string &what) { failures << QString::fromStdString(what); });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void TestWebEngines::pageIsTheWindow()
{
    QVERIFY(openPage(clientWidth, clientHeight));
    QVERIFY2(waitForWindowBox(clientWidth, clientHeight), qPrintable(windowBox()));
    runScenario(FormScenarios::layoutAsStored);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.title")).toString(),
             QStringLiteral("Form1"));
    QCOMPARE(m_browser->evaluate(boxOf("Button1")).toString(), QStringLiteral("704 8 75 25"));
    QCOMPARE(m_browser->evaluate(boxOf("PaintBox1")).toString(), QStringLiteral("8 8 688 616"));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.getElementById('Button1').textContent"))
                 .toString(),
             QStringLiteral("Draw"));
    QCOMPARE(
        m_browser
            ->evaluate(QStringLiteral("(() => { const c = document.getElementById('PaintBox1');"
                                      " return c.width + ' ' + c.height; })()"))
            .toString(),
        QStringLiteral("688 616"));
    // The icon in every size the desktop has, each served.
    QCOMPARE(m_browser
                 ->evaluate(QStringLiteral("[...document.querySelectorAll('link[rel=icon]')]"
                                           ".map(link => link.sizes.value).join(' ')"))
                 .toString(),
             QStringLiteral("16x16 32x32 48x48 64x64 128x128 256x256"));
    QVERIFY(
        m_browser
            ->evaluate(QStringLiteral("Promise.all([...document.querySelectorAll('link[rel=icon]')]"
                                      ".map(link => fetch(link.href).then(r => r.ok"
                                      " && r.headers.get('Content-Type') === 'image/png')))"
                                      ".then(all => all.every(Boolean))"))
            .toBool());
    // The module for the engine: one without WebAssembly SIMD, as Safari before 16.4, must have
    // been given the module built without it.
    const QString module
        = engineHasSimd() ? QStringLiteral("juliaset.js") : QStringLiteral("juliaset-nosimd.js");
    QVERIFY(m_browser
                ->evaluate(QStringLiteral("[...document.scripts].some(s => s.src.endsWith('/%1'))")
                               .arg(module))
                .toBool());
    // The button is the one control that takes the focus, and has it from the start; the
    // window's size grip comes after it.
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
    QCOMPARE(m_browser
                 ->evaluate(QStringLiteral(
                     "[...document.querySelectorAll('*')].filter(e => e.tabIndex >= 0"
                     " && !e.hidden && !e.disabled).map(e => e.id).join(' ')"))
                 .toString(),
             QStringLiteral("Button1 grip"));
    QVERIFY2(waitForWindowBox(clientWidth, clientHeight), qPrintable(windowBox()));
    QCOMPARE(m_browser->evaluate(boxOf("grip")).toString(),
             QStringLiteral("%1 %2 16 16").arg(clientWidth - 16).arg(clientHeight - 16));
    // Nothing is drawn before a press: the canvas is transparent over the page's background.
    const QByteArray pixels = canvasPixels();
    QCOMPARE(pixels.size(), paintAreaWidth * paintAreaHeight * 4);
    for (qsizetype alpha = 3; alpha < pixels.size(); alpha += 4)
        QCOMPARE(int(pixels[alpha]), 0);
}

void TestWebEngines::clickDrawsMpfrPicture_data()
{
    QTest::addColumn<int>("width"); // the viewport's
    QTest::addColumn<int>("height");
    QTest::newRow("the stored window's") << clientWidth << clientHeight;
    QTest::newRow("a maximised desktop browser's") << 1920 << 1080;
    QTest::newRow("wider and taller") << 1100 << 800;
    QTest::newRow("odd") << 801 << 655;
}

// On a desktop the window opens at its stored client size in any viewport that holds it, and
// the first press shows the whole picture, centred in it.
void TestWebEngines::clickDrawsMpfrPicture()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(openPage(width, height));
    QVERIFY2(waitForWindowBox(clientWidth, clientHeight), qPrintable(windowBox()));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);
    QVERIFY(m_browser->dialogs.isEmpty());
}

void TestWebEngines::pressesDrawMpfrPicture_data()
{
    addPressRowsData();
}

// The presses every platform is tried with, in a viewport that holds each client, the window
// resized to it by its grip.
void TestWebEngines::pressesDrawMpfrPicture()
{
    QFETCH(int, row);
    const FormScenarios::PressRow press = FormScenarios::pressRows()[std::size_t(row)];
    QVERIFY(openPage(1000, 800));
    runScenario([&](FormUnderTest &form, const FormScenarios::Fail &fail) {
        FormScenarios::pressDrawsTheReferencePicture(form, press.how, press.clientWidth,
                                                     press.clientHeight, MpfrReference::escapeCount,
                                                     fail);
    });
}

void TestWebEngines::keysPressTheButton_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Space") << QStringLiteral("Space");
    QTest::newRow("Enter") << QStringLiteral("Enter");
}

// As a person at a window that is not yet the active one: a click into it, Tab to Draw, the key.
void TestWebEngines::keysPressTheButton()
{
    QFETCH(QString, key);
    QVERIFY(openPage(clientWidth, clientHeight));
    clickIntoWindow(740, 300); // the window's background, right of the paint area
    tabTo(QStringLiteral("Button1"));
    m_browser->pressKey(key);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);
}

// The window resized by its grip, as a desktop window by its frame: the picture stays, what is
// uncovered shows the window's background, and the next press is centred in the new client.
void TestWebEngines::gripResizeKeepsThePictureAndTheNextPressRecentres()
{
    QVERIFY(openPage(1100, 1000));
    m_browser->click(buttonX, buttonY);
    const QByteArray first = canvasPixels();
    QCOMPARE(mismatches(first, clientWidth, clientHeight, true), 0);
    // From the grip's middle, 8 pixels in from the client's corner.
    m_browser->drag(clientWidth - 8, clientHeight - 8, 1000 - 8, 900 - 8);
    QVERIFY2(waitForWindowBox(1000, 900), qPrintable(windowBox()));
    QCOMPARE(canvasPixels(), first);
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), 1000, 900, false), 0);
    // No larger than the viewport, where the grip would be out of reach.
    m_browser->drag(1000 - 8, 900 - 8, 1100 - 1, 1000 - 1);
    QVERIFY2(waitForWindowBox(1100, 1000), qPrintable(windowBox()));
}

// The grip in the tab order after Draw: each arrow key moves the window's corner by 8 pixels.
void TestWebEngines::gripResizesFromTheKeyboard()
{
    QVERIFY(openPage(clientWidth, clientHeight));
    clickIntoWindow(740, 300); // the window's background, right of the paint area
    tabTo(QStringLiteral("grip"));
    for (int press = 0; press < 10; ++press)
        m_browser->pressKey(QStringLiteral("ArrowLeft"));
    for (int press = 0; press < 5; ++press)
        m_browser->pressKey(QStringLiteral("ArrowUp"));
    m_browser->pressKey(QStringLiteral("ArrowDown"));
    m_browser->pressKey(QStringLiteral("ArrowRight"));
    const int width = clientWidth - 72, height = clientHeight - 32;
    QCOMPARE(windowBox(), QStringLiteral("0 0 %1 %2").arg(width).arg(height));
    m_browser->click(width - 4, buttonY); // what the narrower client shows of Draw
    QCOMPARE(mismatches(canvasPixels(), width, height, true, true), 0);
}

// A viewport smaller than the paint area, as a small window's client: what a press draws beyond
// its edge was never on the screen, and neither is what it covered of an older picture, so a
// wider viewport shows the page's background there, as a desktop window shows its own.
void TestWebEngines::smallViewportKeepsOnlyWhatItShowed()
{
    QVERIFY(openPage(clientWidth, clientHeight));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);

    const int small[] = { 600, 500 };
    QVERIFY(m_browser->resize(small[0], small[1]));
    // The button is out of view: the window's margin clicked, Tab to Draw, Space.
    clickIntoWindow(4, 250);
    m_browser->pressKey(QStringLiteral("Tab"));
    m_browser->pressKey(QStringLiteral("Space"));
    QCOMPARE(mismatches(canvasPixels(), small[0], small[1], true, true), 0);
    QVERIFY(m_browser->resize(clientWidth, clientHeight));
    QCOMPARE(mismatches(canvasPixels(), small[0], small[1], true, true), 0);
}

// An injected fault: the canvas gives no 2D context, as on a browser out of canvas memory.
void TestWebEngines::errorBoxOkCarriesOnCancelEnds()
{
    const QString breakCanvas
        = QStringLiteral("(() => { window.realGetContext = HTMLCanvasElement.prototype.getContext;"
                         " HTMLCanvasElement.prototype.getContext = function () { return null; };"
                         " return true; })()");
    const QString mendCanvas
        = QStringLiteral("(HTMLCanvasElement.prototype.getContext = window.realGetContext, true)");
    QString expected = QString::fromStdString(
        ErrorText::forMessage("Error creating device context for Form1.TForm1"));
    expected.replace(u'\r', u'\n');

    QVERIFY(openPage(clientWidth, clientHeight));
    runScenario([](FormUnderTest &form, const FormScenarios::Fail &fail) {
        FormScenarios::missingSurfaceShowsTheBoxAndOkCarriesOn(form, MpfrReference::escapeCount,
                                                               fail);
    });
    if (QTest::currentTestFailed())
        return;

    // Cancel ends the program: the button is disabled, the page says so, and nothing more is
    // drawn, even when the button is made to take a click again.
    QVERIFY(openPage(clientWidth, clientHeight));
    QVERIFY(m_browser->evaluate(breakCanvas).toBool());
    m_browser->dialogAnswer = false;
    m_browser->click(buttonX, buttonY);
    QVERIFY(QTest::qWaitFor([&] { return !m_browser->dialogs.isEmpty(); }, 10000));
    QCOMPARE(m_browser->dialogs, QStringList { expected });
    m_browser->dialogAnswer = true;
    QVERIFY(m_browser->waitFor(QStringLiteral("!!document.getElementById('ended')")));
    QVERIFY(m_browser->evaluate(QStringLiteral("document.getElementById('ended').textContent"))
                .toString()
                .contains(QStringLiteral("ended")));
    QVERIFY(m_browser->evaluate(QStringLiteral("document.getElementById('Button1').disabled"))
                .toBool());
    QVERIFY(m_browser->evaluate(mendCanvas).toBool());
    QVERIFY(m_browser
                ->evaluate(
                    QStringLiteral("(document.getElementById('Button1').disabled = false, true)"))
                .toBool());
    m_browser->click(buttonX, buttonY);
    const QByteArray after = canvasPixels();
    QCOMPARE(after.size(), paintAreaWidth * paintAreaHeight * 4);
    for (qsizetype alpha = 3; alpha < after.size(); alpha += 4)
        QCOMPARE(int(after[alpha]), 0);
    QCOMPARE(m_browser->dialogs.size(), 1);
}

// The module built without WebAssembly SIMD, chosen as for an engine without it, draws the same
// exact picture.
void TestWebEngines::withoutSimdTheExactFallbackDraws()
{
    QTemporaryDir copy;
    QVERIFY(copySiteRunningFirst(copy, "WebAssembly.validate = () => false;\n"));
    StaticServer server(copy.path());
    QVERIFY(m_browser->open(server.origin() + QStringLiteral("/"), clientWidth, clientHeight));
    QVERIFY(m_browser
                ->evaluate(QStringLiteral("!!document.querySelector("
                                          "'script[src$=\"juliaset-nosimd.js\"]')"))
                .toBool());
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);
}

// index.html double-clicked in the unpacked zip: nothing needs fetching, so it works as a file.
void TestWebEngines::openedAsAFileItWorks()
{
    QVERIFY(m_browser->open(
        QUrl::fromLocalFile(siteFolder() + QStringLiteral("/index.html")).toString(), clientWidth,
        clientHeight));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);
}

void TestWebEngines::failingToStartIsSaid_data()
{
    QTest::addColumn<QString>("fault"); // what is done to a copy of the site
    QTest::addColumn<QByteArray>("policy"); // the server's Content-Security-Policy header
    QTest::addColumn<QString>("why");
    QTest::newRow("module missing")
        << QStringLiteral("remove") << QByteArray() << QStringLiteral("could not be loaded");
    QTest::newRow("module damaged")
        << QStringLiteral("damage") << QByteArray() << QStringLiteral("module failed");
    QTest::newRow("no WebAssembly") << QStringLiteral("no WebAssembly") << QByteArray()
                                    << QStringLiteral("does not run WebAssembly");
    QTest::newRow("a policy without wasm-unsafe-eval")
        << QString() << QByteArray("script-src 'self'") << QStringLiteral("module failed");
    QTest::newRow("Trusted Types that admit no policy")
        << QString() << QByteArray("require-trusted-types-for 'script'; trusted-types 'none'")
        << QStringLiteral("Trusted Types policy admits no policy");
    QTest::newRow("an error in the start-up script")
        << QStringLiteral("throw") << QByteArray() << QStringLiteral("start-up script failed");
}

// The page says that the program could not start, and why, where it would otherwise stay blank.
void TestWebEngines::failingToStartIsSaid()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, policy);
    QFETCH(QString, why);
    if (policy.contains("trusted-types")
        && !m_browser->evaluate(QStringLiteral("typeof trustedTypes === 'object'")).toBool())
        QSKIP("this engine has no Trusted Types, and so no policy of them to refuse");
    QByteArray first;
    if (fault == u"no WebAssembly")
        first = "delete window.WebAssembly;\n";
    else if (fault == u"throw")
        first = "WebAssembly.validate = () => { throw new Error('validate is broken'); };\n";
    QTemporaryDir copy;
    QVERIFY(copySiteRunningFirst(copy, first));
    // The module of the engine, which the page would take.
    QFile module(copy.filePath(engineHasSimd() ? QStringLiteral("juliaset.js")
                                               : QStringLiteral("juliaset-nosimd.js")));
    if (fault == u"remove") {
        QVERIFY(module.remove());
    } else if (fault == u"damage") {
        // The embedded module's bytes, past its header, overwritten: it no longer compiles.
        QVERIFY(module.open(QIODevice::ReadOnly));
        QByteArray text = module.readAll();
        module.close();
        const qsizetype start = text.indexOf("base64,AGFzbQ");
        QVERIFY(start > 0);
        text.replace(start + 7 + 12, 64, QByteArray(64, '/'));
        QVERIFY(module.open(QIODevice::WriteOnly | QIODevice::Truncate));
        module.write(text);
        module.close();
    }
    StaticServer server(copy.path());
    server.setPolicy(policy);
    QVERIFY(m_browser->resize(clientWidth, clientHeight));
    QVERIFY(m_browser->load(server.origin() + QStringLiteral("/")));
    if (policy.contains("script-src") && !policy.contains("wasm-unsafe-eval")
        && m_browser
               ->evaluate(QStringLiteral("(() => { try { new WebAssembly.Module(new Uint8Array("
                                         "[0, 97, 115, 109, 1, 0, 0, 0])); return true; }"
                                         " catch (error) { return false; } })()"))
               .toBool())
        QSKIP("this engine compiles WebAssembly under a policy without 'wasm-unsafe-eval', so "
              "the program starts");
    QVERIFY2(m_browser->waitFor(QStringLiteral("!!document.getElementById('failed')")),
             "the page said nothing");
    const QString notice
        = m_browser->evaluate(QStringLiteral("document.getElementById('failed').textContent"))
              .toString();
    QVERIFY2(notice.startsWith(QStringLiteral("The program could not start: "))
                 && notice.contains(why),
             qPrintable(notice));
    QVERIFY(m_browser
                ->evaluate(QStringLiteral("(() => { const n = document.getElementById('failed');"
                                          " const r = n.getBoundingClientRect();"
                                          " return r.width > 0 && r.height > 0"
                                          " && r.bottom <= innerHeight; })()"))
                .toBool());
    QVERIFY(!m_browser->evaluate(formShown).toBool());
}

// A server whose policy requires Trusted Types: the page's own policy admits its module, and the
// program starts and draws.
void TestWebEngines::startsWhereTrustedTypesAreRequired()
{
    StaticServer server(siteFolder());
    server.setPolicy("require-trusted-types-for 'script'");
    QVERIFY(m_browser->open(server.origin() + QStringLiteral("/"), clientWidth, clientHeight));
    QVERIFY(!m_browser->evaluate(QStringLiteral("!!document.getElementById('failed')")).toBool());
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);
}

void TestWebEngines::loadsWithNoErrorOrViolation_data()
{
    QTest::addColumn<bool>("asAFile");
    QTest::newRow("from a server") << false;
    QTest::newRow("opened as a file") << true;
}

// A load and a press leave nothing in the console a person would read as a fault: no error,
// no unhandled rejection, no violation of the page's policy, no console error or warning. A
// script of the page's own origin, run first, notes each as it comes, in every engine alike.
void TestWebEngines::loadsWithNoErrorOrViolation()
{
    QFETCH(bool, asAFile);
    QTemporaryDir copy;
    QVERIFY(copySiteRunningFirst(copy, R"js(
window.pageProblems = [];
const note = (what) => window.pageProblems.push(String(what));
window.addEventListener('error', (e) => note('error: ' + e.message));
window.addEventListener('unhandledrejection', (e) => note('unhandled rejection: ' + e.reason));
document.addEventListener('securitypolicyviolation',
    (e) => note('policy violation: ' + e.violatedDirective + ' ' + e.blockedURI));
for (const level of ['error', 'warn']) {
    const original = console[level];
    console[level] = function (...args) {
        note('console.' + level + ': ' + args.join(' '));
        return original.apply(console, args);
    };
}
)js"));
    StaticServer server(copy.path());
    const QString url = asAFile
        ? QUrl::fromLocalFile(copy.filePath(QStringLiteral("index.html"))).toString()
        : server.origin() + QStringLiteral("/");
    QVERIFY(m_browser->open(url, clientWidth, clientHeight));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), clientWidth, clientHeight, true), 0);
    QCOMPARE(m_browser->evaluate(QStringLiteral("JSON.stringify(window.pageProblems)")).toString(),
             QStringLiteral("[]"));
}

QTEST_GUILESS_MAIN(TestWebEngines)
#include "tst_webengines.moc"
