// The web build in Debian's Chromium, for what only its DevTools protocol shows: a phone's screen
// and touch, a device-pixel ratio of two, the accessibility tree, every request the page makes,
// and the web backend's own checks. What every engine must do is tst_webengines's, which runs
// in Chromium too.
#include "devtools.h"
#include "errortext.h"
#include "pagechecks.h"
#include "staticserver.h"
#include "storedwindow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

#include <memory>

class TestWebPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabLeavesThePageAndComesBack();
    void phoneShowsTheWholeWindowAndATapDraws_data();
    void phoneShowsTheWholeWindowAndATapDraws();
    void turnedPhoneIsFittedAgain_data();
    void turnedPhoneIsFittedAgain();
    void crispAtDevicePixelRatioTwo();
    void accessibilityTreeNamesBothControls();
    void noRequestLeavesTheOrigin();
    // From here on, pages come from elsewhere than the test's own server.
    void backendChecksInAPageOfTheirOwn();
    void pictureAwaitingItsFrameIsShownWhenCancelEnds();

private:
    std::unique_ptr<StaticServer> m_server;
    std::unique_ptr<DevTools> m_browser;

    bool openPage(int width, int height, double ratio = 1);
    // A phone's screen, in portrait or landscape by its sizes, and its touch, until restored.
    void emulatePhone(int width, int height, double ratio);
    void setTouch(bool enabled);
    bool loadAndWaitForTheForm();
    // A tap on the middle of an element, where the page shows it.
    void tapMiddleOf(const char *id);
    bool waitForAPress();
    QImage screenshot();
    QByteArray canvasPixels(); // R, G, B, A, rows top-down
};

namespace {

using StoredWindow::paintAreaHeight;
using StoredWindow::paintAreaWidth;

using PageChecks::boxOf;
using PageChecks::buttonX;
using PageChecks::buttonY;
using PageChecks::mismatches;
using PageChecks::readCanvas;

} // namespace

void TestWebPage::initTestCase()
{
    const QByteArray site = qgetenv("JULIA_WEB_SITE");
    QVERIFY2(!site.isEmpty(), "JULIA_WEB_SITE names the web build's static folder");
    m_server = std::make_unique<StaticServer>(QString::fromLocal8Bit(site));
    QVERIFY(m_server->isListening());
    m_browser = std::make_unique<DevTools>();
    QVERIFY2(m_browser->isReady(), qPrintable(m_browser->failure()));
}

bool TestWebPage::openPage(int width, int height, double ratio)
{
    m_browser->dialogs.clear();
    return m_browser->open(m_server->origin() + QStringLiteral("/"), width, height, ratio);
}

QByteArray TestWebPage::canvasPixels()
{
    return QByteArray::fromBase64(m_browser->evaluate(readCanvas()).toString().toLatin1());
}

// Tab goes from Draw to the window's grip, then leaves the page for the browser's own controls,
// and the next Tab comes back to Draw.
void TestWebPage::tabLeavesThePageAndComesBack()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
    m_browser->pressKey(QStringLiteral("Tab"));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("grip"));
    m_browser->pressKey(QStringLiteral("Tab"));
    QVERIFY(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString().isEmpty());
    m_browser->pressKey(QStringLiteral("Tab"));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
}

void TestWebPage::phoneShowsTheWholeWindowAndATapDraws_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("portrait") << 390 << 844;
    QTest::newRow("landscape") << 844 << 390;
}

// A phone's screen, narrower or lower than the stored client area: the whole window is shown at
// its stored size, scaled to fit, with no gesture needed, and a tap on Draw draws the picture of
// the stored client size.
void TestWebPage::phoneShowsTheWholeWindowAndATapDraws()
{
    QFETCH(int, width);
    QFETCH(int, height);
    setTouch(true);
    const auto restore = qScopeGuard([this] { setTouch(false); });
    emulatePhone(width, height, 3);
    QVERIFY(loadAndWaitForTheForm());
    // Both controls whole on the screen.
    const QString inView
        = QStringLiteral("(() => { const r = document.getElementById('%1').getBoundingClientRect();"
                         " return r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5"
                         " && r.bottom <= innerHeight + 0.5 && r.width > 0; })()");
    QVERIFY(m_browser->evaluate(inView.arg(QStringLiteral("Button1"))).toBool());
    QVERIFY(m_browser->evaluate(inView.arg(QStringLiteral("PaintBox1"))).toBool());
    tapMiddleOf("Button1");
    QVERIFY(waitForAPress());
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
}

void TestWebPage::setTouch(bool enabled)
{
    QJsonObject touch { { QStringLiteral("enabled"), enabled } };
    if (enabled)
        touch.insert(QStringLiteral("maxTouchPoints"), 5);
    m_browser->command(QStringLiteral("Emulation.setTouchEmulationEnabled"), touch);
}

bool TestWebPage::loadAndWaitForTheForm()
{
    m_browser->command(QStringLiteral("Page.navigate"),
                       { { QStringLiteral("url"), m_server->origin() + QStringLiteral("/") } });
    return m_browser->waitFor(QStringLiteral(
        "(() => { const b = document.getElementById('Button1'); return !!b && !b.hidden; })()"));
}

void TestWebPage::tapMiddleOf(const char *id)
{
    const QJsonArray middle
        = m_browser
              ->evaluate(
                  QStringLiteral("(() => { const r = document.getElementById('%1')"
                                 ".getBoundingClientRect();"
                                 " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                      .arg(QLatin1StringView(id)))
              .toArray();
    QCOMPARE(middle.size(), 2);
    const QJsonObject point { { QStringLiteral("x"), middle[0].toDouble() },
                              { QStringLiteral("y"), middle[1].toDouble() } };
    m_browser->command(QStringLiteral("Input.dispatchTouchEvent"),
                       { { QStringLiteral("type"), QStringLiteral("touchStart") },
                         { QStringLiteral("touchPoints"), QJsonArray { point } } });
    m_browser->command(QStringLiteral("Input.dispatchTouchEvent"),
                       { { QStringLiteral("type"), QStringLiteral("touchEnd") },
                         { QStringLiteral("touchPoints"), QJsonArray() } });
}

// Once the canvas shows a press's picture: its middle drawn.
bool TestWebPage::waitForAPress()
{
    return m_browser->waitFor(QStringLiteral(
        "document.getElementById('PaintBox1').getContext('2d').getImageData(394, 320, 1, 1)"
        ".data[3] === 255"));
}

QImage TestWebPage::screenshot()
{
    return QImage::fromData(QByteArray::fromBase64(
        m_browser
            ->command(QStringLiteral("Page.captureScreenshot"),
                      { { QStringLiteral("format"), QStringLiteral("png") } })
            .value(QStringLiteral("data"))
            .toString()
            .toLatin1()));
}

void TestWebPage::emulatePhone(int width, int height, double ratio)
{
    m_browser->command(
        QStringLiteral("Emulation.setDeviceMetricsOverride"),
        { { QStringLiteral("width"), width },
          { QStringLiteral("height"), height },
          { QStringLiteral("deviceScaleFactor"), ratio },
          { QStringLiteral("mobile"), true },
          { QStringLiteral("screenWidth"), width },
          { QStringLiteral("screenHeight"), height },
          { QStringLiteral("screenOrientation"),
            QJsonObject { { QStringLiteral("type"),
                            width < height ? QStringLiteral("portraitPrimary")
                                           : QStringLiteral("landscapePrimary") },
                          { QStringLiteral("angle"), width < height ? 0 : 90 } } } });
}

void TestWebPage::turnedPhoneIsFittedAgain_data()
{
    QTest::addColumn<bool>("portraitFirst");
    QTest::newRow("landscape to portrait") << false;
    QTest::newRow("portrait to landscape") << true;
}

// A phone turned with the page open (412 x 915 at 2.625, as many are): the page is not left
// zoomed out at the scale of the first fit, the window is fitted to the new viewport, whole and
// filling it one way, and the picture stays one colour per grid point, with nothing blended.
void TestWebPage::turnedPhoneIsFittedAgain()
{
    QFETCH(bool, portraitFirst);
    const int narrow = 412, tall = 915;
    const double ratio = 2.625;
    setTouch(true);
    const auto restore = qScopeGuard([this] { setTouch(false); });
    if (portraitFirst)
        emulatePhone(narrow, tall, ratio);
    else
        emulatePhone(tall, narrow, ratio);
    QVERIFY(loadAndWaitForTheForm());
    const int width = portraitFirst ? tall : narrow, height = portraitFirst ? narrow : tall;
    emulatePhone(width, height, ratio);
    QVERIFY(m_browser->waitFor(
        QStringLiteral("screen.width === %1 && screen.height === %2").arg(width).arg(height)));
    QTest::qWait(200); // the page's fit, and the browser's zoom, after the turn

    const double zoom = m_browser->evaluate(QStringLiteral("visualViewport.scale")).toDouble();
    QCOMPARE(zoom, 1.0);
    QCOMPARE(m_browser->evaluate(QStringLiteral("innerWidth")).toInt(), width);
    const QString rect = QStringLiteral(
        "(() => { const r = document.getElementById('form').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()");
    const QJsonArray form = m_browser->evaluate(rect).toArray();
    QCOMPARE(form.size(), 4);
    const double scale = std::min(double(width) / StoredWindow::clientWidth,
                                  double(height) / StoredWindow::clientHeight);
    QVERIFY2(std::abs(form[2].toDouble() - StoredWindow::clientWidth * scale) < 0.5
                 && std::abs(form[3].toDouble() - StoredWindow::clientHeight * scale) < 0.5,
             qPrintable(QStringLiteral("the window is %1 x %2 in a %3 x %4 viewport")
                            .arg(form[2].toDouble())
                            .arg(form[3].toDouble())
                            .arg(width)
                            .arg(height)));

    // Draw pressed where the fitted window shows it, and the screen looked at.
    tapMiddleOf("Button1");
    QVERIFY(waitForAPress());
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
    const QImage shot = screenshot();
    QVERIFY(!shot.isNull());
    // The picture's shades are pure red and white; a blend with anything else has green or
    // blue short of white. One device pixel in from the picture's edge, where the edge falls.
    const QJsonArray area
        = m_browser
              ->evaluate(QStringLiteral(
                  "(() => { const r = document.getElementById('PaintBox1').getBoundingClientRect();"
                  " return [r.left, r.top, r.right, r.bottom]; })()"))
              .toArray();
    const double deviceRatio = double(shot.width()) / width;
    const int left = int(std::ceil(area[0].toDouble() * deviceRatio)) + 1;
    const int top = int(std::ceil(area[1].toDouble() * deviceRatio)) + 1;
    const int right = int(std::floor(area[2].toDouble() * deviceRatio)) - 1;
    const int bottom = int(std::floor(area[3].toDouble() * deviceRatio)) - 1;
    int blended = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const QRgb pixel = shot.pixel(x, y);
            if ((qGreen(pixel) != 0 || qBlue(pixel) != 0) && pixel != qRgb(255, 255, 255))
                ++blended;
        }
    QCOMPARE(blended, 0);
}

// One colour per CSS pixel when every CSS pixel is two device pixels wide and tall.
void TestWebPage::crispAtDevicePixelRatioTwo()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight, 2));
    m_browser->click(buttonX, buttonY);
    const QImage shot = screenshot();
    QCOMPARE(shot.size(), QSize(2 * StoredWindow::clientWidth, 2 * StoredWindow::clientHeight));
    int blurred = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < paintAreaHeight; ++y) {
        for (int x = 0; x < paintAreaWidth; ++x) {
            const int left = 2 * (8 + x), top = 2 * (8 + y);
            const QRgb pixel = shot.pixel(left, top);
            colours.insert(pixel);
            if ((shot.pixel(left + 1, top) != pixel || shot.pixel(left, top + 1) != pixel
                 || shot.pixel(left + 1, top + 1) != pixel)
                && ++blurred <= 5)
                qWarning("CSS pixel (%d, %d) is more than one colour", x, y);
        }
    }
    QCOMPARE(blurred, 0);
    QVERIFY(colours.size() > 20); // the picture, not a blank canvas
}

// What a screen reader finds: the button by its name, the picture as an image with its name and
// description, and each where it lies.
void TestWebPage::accessibilityTreeNamesBothControls()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->command(QStringLiteral("Accessibility.enable"));
    const QJsonArray nodes = m_browser->command(QStringLiteral("Accessibility.getFullAXTree"))
                                 .value(QStringLiteral("nodes"))
                                 .toArray();
    QStringList named;
    for (const QJsonValue &node : nodes) {
        const QJsonObject object = node.toObject();
        named << object.value(QStringLiteral("role"))
                     .toObject()
                     .value(QStringLiteral("value"))
                     .toString()
                + u':'
                + object.value(QStringLiteral("name"))
                      .toObject()
                      .value(QStringLiteral("value"))
                      .toString();
    }
    QVERIFY2(named.contains(QStringLiteral("button:Draw")), qPrintable(named.join(u", ")));
    QVERIFY2(named.contains(QStringLiteral("image:Julia set picture")),
             qPrintable(named.join(u", ")));
    const QJsonObject picture
        = nodes[named.indexOf(QStringLiteral("image:Julia set picture"))].toObject();
    QVERIFY(picture.value(QStringLiteral("description"))
                .toObject()
                .value(QStringLiteral("value"))
                .toString()
                .contains(QStringLiteral("0.66")));

    // What a reader following the pointer finds there: the picture near its far corner, and
    // not over the button.
    const auto accessibleAt = [this](int x, int y) {
        const int node = m_browser
                             ->command(QStringLiteral("DOM.getNodeForLocation"),
                                       { { QStringLiteral("x"), x }, { QStringLiteral("y"), y } })
                             .value(QStringLiteral("backendNodeId"))
                             .toInt();
        const QJsonArray found = m_browser
                                     ->command(QStringLiteral("Accessibility.getPartialAXTree"),
                                               { { QStringLiteral("backendNodeId"), node },
                                                 { QStringLiteral("fetchRelatives"), false } })
                                     .value(QStringLiteral("nodes"))
                                     .toArray();
        return found.isEmpty() ? QString()
                               : found.first()
                                     .toObject()
                                     .value(QStringLiteral("name"))
                                     .toObject()
                                     .value(QStringLiteral("value"))
                                     .toString();
    };
    m_browser->command(QStringLiteral("DOM.enable"));
    m_browser->command(QStringLiteral("DOM.getDocument"));
    QCOMPARE(accessibleAt(8 + paintAreaWidth - 4, 8 + paintAreaHeight - 4),
             QStringLiteral("Julia set picture"));
    QCOMPARE(accessibleAt(int(buttonX), int(buttonY)), QStringLiteral("Draw"));
}

// backendcheck, the web backend's reader of the stored layout against what the other readers
// give, and its error box for what is no std::exception, in a page of its own on a second
// server; what it prints comes as the console's messages.
void TestWebPage::backendChecksInAPageOfTheirOwn()
{
    const QByteArray checks = qgetenv("JULIA_WEB_CHECKS");
    QVERIFY2(!checks.isEmpty(), "JULIA_WEB_CHECKS names the folder of backendcheck.html");
    StaticServer server(QString::fromLocal8Bit(checks));
    const qsizetype seen = m_browser->events.size();
    m_browser->dialogs.clear();
    m_browser->dialogAnswer = true;
    m_browser->command(
        QStringLiteral("Page.navigate"),
        { { QStringLiteral("url"), server.origin() + QStringLiteral("/backendcheck.html") } });
    QString totals;
    QStringList said;
    QElapsedTimer waited;
    waited.start();
    while (totals.isEmpty() && waited.elapsed() < 20000) {
        QTest::qWait(50);
        for (qsizetype i = seen; i < m_browser->events.size(); ++i) {
            const QJsonObject &event = m_browser->events[i];
            if (event.value(QStringLiteral("method")).toString() != u"Runtime.consoleAPICalled")
                continue;
            const QString text = event.value(QStringLiteral("params"))
                                     .toObject()
                                     .value(QStringLiteral("args"))
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value(QStringLiteral("value"))
                                     .toString();
            if (!said.contains(text))
                said << text;
            if (text.contains(QStringLiteral(" passed, ")))
                totals = text;
        }
    }
    QVERIFY2(totals.contains(QStringLiteral(" passed, 0 failed")), qPrintable(said.join(u'\n')));
    QVERIFY(!totals.startsWith(u'0'));
    QString choice = QString::fromStdString(ErrorText::forMessage(""));
    choice.replace(u'\r', u'\n');
    QCOMPARE(m_browser->dialogs, QStringList { choice });
}

// A press draws, then fails, and Cancel in the box ends the program before the browser's next
// frame, which would have shown the picture: it is shown all the same, as the page stays. The
// page is given no frames at all, as a hidden tab is not, so that only the program's own end
// can show it.
void TestWebPage::pictureAwaitingItsFrameIsShownWhenCancelEnds()
{
    const QByteArray checks = qgetenv("JULIA_WEB_CHECKS");
    QVERIFY2(!checks.isEmpty(), "JULIA_WEB_CHECKS names the folder of backendcheck.html");
    StaticServer server(QString::fromLocal8Bit(checks));
    m_browser->dialogs.clear();
    m_browser->dialogAnswer = false;
    const QString noFrames
        = m_browser
              ->command(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
                        { { QStringLiteral("source"),
                            QStringLiteral("window.requestAnimationFrame = () => 1;"
                                           " window.cancelAnimationFrame = () => {};") } })
              .value(QStringLiteral("identifier"))
              .toString();
    const auto restore = qScopeGuard([&] {
        m_browser->dialogAnswer = true;
        m_browser->command(QStringLiteral("Page.removeScriptToEvaluateOnNewDocument"),
                           { { QStringLiteral("identifier"), noFrames } });
    });
    QVERIFY(!noFrames.isEmpty());
    m_browser->command(QStringLiteral("Page.navigate"),
                       { { QStringLiteral("url"),
                           server.origin() + QStringLiteral("/backendcheck.html?pending") } });
    QVERIFY(QTest::qWaitFor([&] { return !m_browser->dialogs.isEmpty(); }, 20000));
    QVERIFY(m_browser->dialogs.front().startsWith(QStringLiteral("Drawing failed.")));
    const QString pixel = QStringLiteral(
        "document.getElementById('PaintBox1').getContext('2d').getImageData(%1, %2, 1, 1)"
        ".data.join(' ')");
    QVERIFY2(m_browser->waitFor(QStringLiteral("(%1) === '0 255 0 255'").arg(pixel.arg(10).arg(5)),
                                5000),
             qPrintable(m_browser->evaluate(pixel.arg(10).arg(5)).toString()));
    QCOMPARE(m_browser->evaluate(pixel.arg(paintAreaWidth - 1).arg(paintAreaHeight - 1)).toString(),
             QStringLiteral("0 0 255 255"));
    QCOMPARE(m_browser->dialogs.size(), 1);
}

// Every request the page made in all the tests above went to the test's own server.
void TestWebPage::noRequestLeavesTheOrigin()
{
    int requests = 0;
    for (const QJsonObject &event : m_browser->events) {
        if (event.value(QStringLiteral("method")).toString() != u"Network.requestWillBeSent")
            continue;
        const QString url = event.value(QStringLiteral("params"))
                                .toObject()
                                .value(QStringLiteral("request"))
                                .toObject()
                                .value(QStringLiteral("url"))
                                .toString();
        QVERIFY2(url.startsWith(m_server->origin() + u'/'), qPrintable(url));
        ++requests;
    }
    QVERIFY(requests > 0);
    // The module comes inside its script: no other file is fetched for it.
    QVERIFY(m_server->requests().contains(QStringLiteral("/juliaset.js")));
    QVERIFY(!m_server->requests().contains(QStringLiteral("/juliaset.wasm")));
}

QTEST_GUILESS_MAIN(TestWebPage)
#include "tst_webpage.moc"
