#include "bidi.h"
#include "errortext.h"
#include "pagechecks.h"
#include "staticserver.h"
#include "storedwindow.h"
#include "webdriver.h"
#include "xsession.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

// The page in the engines people use besides Chromium's, each driven through its own protocol
// with real input, on a display of the test's own: Firefox ESR over WebDriver BiDi, and
// WebKitGTK's MiniBrowser over W3C WebDriver. The same
// checks as in Chromium: the title, the boxes and the focus; every canvas pixel against MPFR at
// several sizes after a real click and after keys; the picture kept over a resize; and the
// error box's text, with OK and Cancel.
class TestWebEngines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageIsTheWindow();
    void clickDrawsMpfrPicture_data();
    void clickDrawsMpfrPicture();
    void keysPressTheButton_data();
    void keysPressTheButton();
    void resizeKeepsThePictureAndTheNextPressRecentres();
    void errorBoxOkCarriesOnCancelEnds();

private:
    QByteArray canvasPixels();
    void clickIntoWindow(int x, int y);
    bool openPage(int width, int height);

    XSession m_session;
    std::unique_ptr<StaticServer> m_server;
    std::unique_ptr<PageDriver> m_browser;
};

using PageChecks::boxOf;
using PageChecks::buttonX;
using PageChecks::buttonY;
using PageChecks::mismatches;

void TestWebEngines::initTestCase()
{
    const QByteArray site = qgetenv("JULIA_WEB_SITE");
    QVERIFY2(!site.isEmpty(), "JULIA_WEB_SITE names the web build's static folder");
    m_server = std::make_unique<StaticServer>(QString::fromLocal8Bit(site));
    QVERIFY(m_server->isListening());
    QString error;
    if (!m_session.start(&error))
        QFAIL(qPrintable(error));
    // JULIA_WEB_ENGINE: firefox (the default) or webkit.
    if (qgetenv("JULIA_WEB_ENGINE") == "webkit")
        m_browser = std::make_unique<WebDriver>(m_session.displayName());
    else
        m_browser = std::make_unique<Bidi>(m_session.displayName());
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

void TestWebEngines::pageIsTheWindow()
{
    QVERIFY2(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight),
             qPrintable(m_browser->failure()));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.title")).toString(),
             QStringLiteral("Form1"));
    QCOMPARE(m_browser->evaluate(boxOf("Button1")).toString(), QStringLiteral("704 8 75 25"));
    QCOMPARE(m_browser->evaluate(boxOf("PaintBox1")).toString(), QStringLiteral("8 8 688 616"));
    // The module for the engine: JULIA_WEB_NO_SIMD says that it runs without WebAssembly SIMD,
    // as Safari before 16.4 does, and then the page must have chosen the module built without.
    const QString module = qEnvironmentVariableIsSet("JULIA_WEB_NO_SIMD")
        ? QStringLiteral("juliaset-nosimd.js")
        : QStringLiteral("juliaset.js");
    QVERIFY(m_browser
                ->evaluate(QStringLiteral("[...document.scripts].some(s => s.src.endsWith('/%1'))")
                               .arg(module))
                .toBool());
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
    const QByteArray pixels = canvasPixels();
    QCOMPARE(pixels.size(), StoredWindow::paintAreaWidth * StoredWindow::paintAreaHeight * 4);
    for (qsizetype alpha = 3; alpha < pixels.size(); alpha += 4)
        QCOMPARE(int(pixels[alpha]), 0);
}

void TestWebEngines::clickDrawsMpfrPicture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("stored window") << StoredWindow::clientWidth << StoredWindow::clientHeight;
    QTest::newRow("wider and taller") << 1100 << 800;
    QTest::newRow("odd") << 801 << 655;
}

void TestWebEngines::clickDrawsMpfrPicture()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(openPage(width, height));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), width, height, true), 0);
    QVERIFY(m_browser->dialogs.isEmpty());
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
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    clickIntoWindow(740, 300); // the window's background, right of the paint area
    m_browser->pressKey(QStringLiteral("Tab"));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
    m_browser->pressKey(key);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
}

// On a display with no window manager only a click through the X server makes Firefox's the
// active window; a click of its driver reaches the page but leaves document.hasFocus() false,
// and then keys press no button. Firefox says where its viewport lies on the screen; WebKit's
// driver clicks activate its window themselves.
void TestWebEngines::clickIntoWindow(int x, int y)
{
    const QJsonArray origin = m_browser
                                  ->evaluate(QStringLiteral(
                                      "typeof mozInnerScreenX === 'number'"
                                      " ? [mozInnerScreenX, mozInnerScreenY] : null"))
                                  .toArray();
    if (origin.size() != 2) {
        m_browser->click(x, y);
        return;
    }
    m_session.click(QPoint(qRound(origin[0].toDouble()) + x, qRound(origin[1].toDouble()) + y));
    QVERIFY(m_browser->waitFor(QStringLiteral("document.hasFocus()")));
}

void TestWebEngines::resizeKeepsThePictureAndTheNextPressRecentres()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->click(buttonX, buttonY);
    const QByteArray first = canvasPixels();
    QCOMPARE(mismatches(first, StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
    QVERIFY(m_browser->resize(1000, 900));
    QCOMPARE(canvasPixels(), first);
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), 1000, 900, false), 0);
}

// An injected fault: the canvas gives no 2D context.
void TestWebEngines::errorBoxOkCarriesOnCancelEnds()
{
    const QString breakCanvas = QStringLiteral(
        "(() => { window.realGetContext = HTMLCanvasElement.prototype.getContext;"
        " HTMLCanvasElement.prototype.getContext = function () { return null; };"
        " return true; })()");
    const QString mendCanvas
        = QStringLiteral("(HTMLCanvasElement.prototype.getContext = window.realGetContext, true)");
    QString expected = QString::fromStdString(
        ErrorText::forMessage("Error creating device context for Form1.TForm1"));
    expected.replace(u'\r', u'\n');

    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    QVERIFY(m_browser->evaluate(breakCanvas).toBool());
    m_browser->dialogAnswer = true;
    m_browser->click(buttonX, buttonY);
    QVERIFY(QTest::qWaitFor([&] { return !m_browser->dialogs.isEmpty(); }, 10000));
    QCOMPARE(m_browser->dialogs, QStringList { expected });
    QVERIFY(m_browser->evaluate(mendCanvas).toBool());
    m_browser->click(buttonX, buttonY);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);

    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    QVERIFY(m_browser->evaluate(breakCanvas).toBool());
    m_browser->dialogAnswer = false;
    m_browser->click(buttonX, buttonY);
    QVERIFY(QTest::qWaitFor([&] { return !m_browser->dialogs.isEmpty(); }, 10000));
    QCOMPARE(m_browser->dialogs, QStringList { expected });
    QVERIFY(m_browser->waitFor(QStringLiteral("!!document.getElementById('ended')")));
    QVERIFY(m_browser->evaluate(QStringLiteral("document.getElementById('Button1').disabled"))
                .toBool());
    m_browser->dialogAnswer = true;
}

QTEST_GUILESS_MAIN(TestWebEngines)
#include "tst_webengines.moc"
