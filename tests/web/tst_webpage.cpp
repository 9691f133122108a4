// The web build in Debian's Chromium, headless, as a person uses it: the page served by the
// test's own server on 127.0.0.1, pressed with real mouse clicks and keys over the DevTools
// protocol, and its canvas read back pixel by pixel against MPFR's picture.
#include "devtools.h"
#include "errortext.h"
#include "pagechecks.h"
#include "referencepicture.h"
#include "staticserver.h"
#include "storedwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// Drives the built page in one Chromium shared by the whole run and checks what a user would see:
// boxes, focus, pixels, dialogs and notices. Most tests open a fresh page with openPage(), send a
// click or key, and then pass canvasPixels() to mismatches(), which counts the pixels that differ
// from the reference picture. The browser object also gathers protocol events and dialog texts
// across tests, so some tests depend on what earlier ones left there. Qt Test runs the slots in
// the order declared here, and noRequestLeavesTheOrigin() needs its place in that order. A test
// that changes the browser's settings undoes that itself, because the next test gets the same
// browser.
class TestWebPage : public QObject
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
    void smallViewportKeepsOnlyWhatItShowed();
    void phoneShowsTheWholeWindowAndATapDraws_data();
    void phoneShowsTheWholeWindowAndATapDraws();
    void crispAtDevicePixelRatioTwo();
    void errorBoxOkCarriesOnCancelEnds();
    void accessibilityTreeNamesBothControls();
    void withoutSimdTheExactFallbackDraws();
    void noRequestLeavesTheOrigin();
    // From here on, pages come from elsewhere than the test's own server.
    void openedAsAFileItWorks();
    void failingToStartIsSaid_data();
    void failingToStartIsSaid();
    void backendChecksInAPageOfTheirOwn();

private:
    // Members are destroyed in reverse order, so the browser goes before the server its pages are
    // loaded from.
    std::unique_ptr<StaticServer> m_server;
    std::unique_ptr<DevTools> m_browser;

    // A ratio above 1 gives each CSS pixel several device pixels; the other sizes here are all in
    // CSS pixels.
    bool openPage(int width, int height, double ratio = 1);
    bool resizeViewport(int width, int height);
    QByteArray canvasPixels(); // R, G, B, A, rows top-down
    int mismatches(const QByteArray &pixels, int clientWidth, int clientHeight, bool fresh);
};

namespace {

using StoredWindow::paintAreaHeight;
using StoredWindow::paintAreaWidth;

using PageChecks::boxOf;
using PageChecks::buttonX;
using PageChecks::buttonY;
using PageChecks::readCanvas;

} // namespace

// If a check in here fails, Qt Test runs none of the test functions, so they can use m_server and
// m_browser without testing them for null.
void TestWebPage::initTestCase()
{
    const QByteArray site = qgetenv("JULIA_WEB_SITE");
    QVERIFY2(!site.isEmpty(), "JULIA_WEB_SITE names the web build's static folder");
    m_server = std::make_unique<StaticServer>(QString::fromLocal8Bit(site));
    QVERIFY(m_server->isListening());
    m_browser = std::make_unique<DevTools>();
    QVERIFY2(m_browser->isReady(), qPrintable(m_browser->failure()));
}

// The dialog list is emptied before loading, so a test that compares it afterwards sees only what
// its own page showed.
bool TestWebPage::openPage(int width, int height, double ratio)
{
    m_browser->dialogs.clear();
    return m_browser->open(m_server->origin() + QStringLiteral("/"), width, height, ratio);
}

// Changes the viewport without loading the page again, so the canvas and the program's state
// survive. The new size reaches the page some time after the command, hence the wait until the
// document reports it. clientWidth and clientHeight leave out scrollbars, so a page that shows one
// at this size would not meet the condition.
bool TestWebPage::resizeViewport(int width, int height)
{
    m_browser->command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                       { { QStringLiteral("width"), width },
                         { QStringLiteral("height"), height },
                         { QStringLiteral("deviceScaleFactor"), 1 },
                         { QStringLiteral("mobile"), false } });
    return m_browser->waitFor(QStringLiteral("document.documentElement.clientWidth === %1"
                                             " && document.documentElement.clientHeight === %2")
                                  .arg(width)
                                  .arg(height));
}

// The script hands the pixels over as base64 text, since a script result comes back as JSON. A
// result that is not a string decodes to an empty array, which is why pageIsTheWindow() checks the
// size before it looks at any pixel.
QByteArray TestWebPage::canvasPixels()
{
    return QByteArray::fromBase64(m_browser->evaluate(readCanvas()).toString().toLatin1());
}

// The qualified name is needed: inside the class a plain mismatches() would find this method and
// call itself. The tests pass fresh as true when the canvas was blank or unresized before the
// press, and false when a press after a resize draws over an older picture.
int TestWebPage::mismatches(const QByteArray &pixels, int clientWidth, int clientHeight, bool fresh)
{
    return PageChecks::mismatches(pixels, clientWidth, clientHeight, fresh);
}

void TestWebPage::pageIsTheWindow()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.title")).toString(),
             QStringLiteral("Form1"));
    // The four numbers are left, top, width and height. The paint box below ends at 8 + 688 = 696,
    // which leaves 8 pixels before the button at 704.
    QCOMPARE(m_browser->evaluate(boxOf("Button1")).toString(), QStringLiteral("704 8 75 25"));
    QCOMPARE(m_browser->evaluate(boxOf("PaintBox1")).toString(), QStringLiteral("8 8 688 616"));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.getElementById('Button1').textContent"))
                 .toString(),
             QStringLiteral("Draw"));
    // These are the canvas's own pixel counts, not its box on the page. Both being 688 by 616
    // means that one canvas pixel covers exactly one CSS pixel, with no stretching.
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
    // The script yields a promise, so this needs evaluate() to wait for it to settle. every() is
    // also true for an empty list; the comparison of the six sizes above rules that case out.
    QVERIFY(
        m_browser
            ->evaluate(QStringLiteral("Promise.all([...document.querySelectorAll('link[rel=icon]')]"
                                      ".map(link => fetch(link.href).then(r => r.ok"
                                      " && r.headers.get('Content-Type') === 'image/png')))"
                                      ".then(all => all.every(Boolean))"))
            .toBool());
    // The button is the one control that takes the focus, and has it from the start.
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
    // Elements that cannot take the focus report a tabIndex of -1 and drop out here, so a second
    // focusable element would add its id, or an extra space, to the result.
    QCOMPARE(m_browser
                 ->evaluate(QStringLiteral(
                     "[...document.querySelectorAll('*')].filter(e => e.tabIndex >= 0"
                     " && !e.hidden && !e.disabled).map(e => e.id).join(' ')"))
                 .toString(),
             QStringLiteral("Button1"));
    // Tab leaves the page for the browser's own controls, and the next Tab comes back to it.
    m_browser->pressKey(QStringLiteral("Tab"));
    m_browser->pressKey(QStringLiteral("Tab"));
    QCOMPARE(m_browser->evaluate(QStringLiteral("document.activeElement.id")).toString(),
             QStringLiteral("Button1"));
    // Nothing is drawn before a press: the canvas is transparent over the page's background.
    const QByteArray pixels = canvasPixels();
    // 688 * 616 * 4 is 1695232 bytes. Without this check the loop below would pass on an empty
    // array.
    QCOMPARE(pixels.size(), paintAreaWidth * paintAreaHeight * 4);
    // Bytes run R, G, B, A, so the alphas lie at 3, 7, 11 and so on. Where char is signed, an
    // opaque 255 shows up as -1 in the failure message; the test for zero is not affected.
    for (qsizetype alpha = 3; alpha < pixels.size(); alpha += 4)
        QCOMPARE(int(pixels[alpha]), 0);
}

// Qt Test calls this before the test of the same name, then runs that test once for each row. The
// picture depends on the client size, so the rows cover the stored size, a larger one, and one
// where both numbers are odd and halving leaves a remainder.
void TestWebPage::clickDrawsMpfrPicture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("stored window") << StoredWindow::clientWidth << StoredWindow::clientHeight;
    QTest::newRow("wider and taller") << 1100 << 800;
    QTest::newRow("odd") << 801 << 655; // the button must stay in view to be clicked
}

// There is no wait between the press and the reading of the canvas, so drawing has to be finished
// by the time the reading script runs.
void TestWebPage::clickDrawsMpfrPicture()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(openPage(width, height));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), width, height, true), 0);
    QVERIFY(m_browser->dialogs.isEmpty());
}

void TestWebPage::keysPressTheButton_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Space") << QStringLiteral("Space");
    QTest::newRow("Enter") << QStringLiteral("Enter");
}

// No click comes first: the key reaches the button only because the page gives it the focus on
// loading, which pageIsTheWindow() checks.
void TestWebPage::keysPressTheButton()
{
    QFETCH(QString, key);
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->pressKey(key);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
}

void TestWebPage::resizeKeepsThePictureAndTheNextPressRecentres()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->click(buttonX, buttonY);
    const QByteArray first = canvasPixels();
    QCOMPARE(mismatches(first, StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
    // Opening the page again would start with a blank canvas, so only the viewport changes. The
    // canvas must then match the earlier bytes exactly, with nothing redrawn, cleared or moved
    // until the next press.
    QVERIFY(resizeViewport(1000, 900));
    QCOMPARE(canvasPixels(), first);
    // The same coordinates still hit the button, which keeps its place at the left and top as the
    // viewport grows.
    m_browser->click(buttonX, buttonY);
    QCOMPARE(mismatches(canvasPixels(), 1000, 900, false), 0);
}

// A viewport smaller than the paint area, as a small window's client: what a press draws beyond
// its edge was never on the screen, and neither is what it covered of an older picture, so a
// wider viewport shows the page's background there, as a desktop window shows its own.
void TestWebPage::smallViewportKeepsOnlyWhatItShowed()
{
    // First a full picture at the stored size, so that there is something older on the canvas for
    // the small viewport to cut off.
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);

    const int small[] = { 600, 500 };
    QVERIFY(resizeViewport(small[0], small[1]));
    m_browser->pressKey(QStringLiteral("Space")); // the button is out of view; it has the focus
    // The picture is the one for a client of 600 by 500, but it is looked up over the whole 688 by
    // 616 canvas, since the pixels out of view are checked too.
    const ReferencePicture expected(small[0], small[1], paintAreaWidth, paintAreaHeight);
    // Counts the canvas pixels that break the rule for a 600 by 500 viewport. It captures that
    // size and its picture, so the same rule is applied again after the viewport has been widened.
    const auto wrong = [&](const QByteArray &pixels) {
        int wrong = 0;
        for (int y = 0; y < paintAreaHeight; ++y) {
            for (int x = 0; x < paintAreaWidth; ++x) {
                // The bytes are read as unsigned, because a plain char may be signed and a
                // component above 127 would then never equal the expected value.
                const auto *pixel = reinterpret_cast<const unsigned char *>(pixels.constData())
                    + 4 * (y * paintAreaWidth + x);
                // The canvas starts at (8, 8) on the page. Column 591 lies at 599 and is still in
                // view, column 592 lies at 600 and is not; for rows the last one in view is 491.
                const bool inView = 8 + x < small[0] && 8 + y < small[1];
                const std::optional<TColor> colour = expected.at(x, y);
                // The condition of the ?: is the whole of "inView && colour". A pixel in view that
                // has a reference colour must match it and be opaque; one that is out of view, or
                // has no reference colour, must be fully transparent.
                const bool right = inView && colour
                    ? pixel[0] == redOf(*colour) && pixel[1] == greenOf(*colour)
                        && pixel[2] == blueOf(*colour) && pixel[3] == 255
                    : pixel[3] == 0;
                // The increment runs only for wrong pixels, so all of them are counted while just
                // the first five are printed.
                if (!right && ++wrong <= 5)
                    qWarning("canvas (%d, %d) is %d %d %d %d", x, y, pixel[0], pixel[1], pixel[2],
                             pixel[3]);
            }
        }
        return wrong;
    };
    QCOMPARE(wrong(canvasPixels()), 0);
    // The viewport is widened without a press. The strip that comes into view must stay
    // transparent: neither the first picture nor the hidden part of the second may appear there.
    QVERIFY(resizeViewport(StoredWindow::clientWidth, StoredWindow::clientHeight));
    QCOMPARE(wrong(canvasPixels()), 0);
}

// Portrait is too narrow for the button's right edge at 704 + 75 = 779, and landscape is too low
// for the paint area's bottom edge at 8 + 616 = 624.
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
    // Touch and the mobile metrics are set by direct commands, as openPage() has no parameters for
    // them, and before navigating, so the page starts up under the phone's conditions.
    m_browser->command(
        QStringLiteral("Emulation.setTouchEmulationEnabled"),
        { { QStringLiteral("enabled"), true }, { QStringLiteral("maxTouchPoints"), 5 } });
    m_browser->command(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                       { { QStringLiteral("width"), width },
                         { QStringLiteral("height"), height },
                         { QStringLiteral("deviceScaleFactor"), 3 },
                         { QStringLiteral("mobile"), true },
                         { QStringLiteral("screenWidth"), width },
                         { QStringLiteral("screenHeight"), height } });
    m_browser->command(QStringLiteral("Page.navigate"),
                       { { QStringLiteral("url"), m_server->origin() + QStringLiteral("/") } });
    // The result is only stored here. A failing QVERIFY returns from the function at once, and the
    // guard that switches touch off again has to exist before that can happen.
    const bool shown
        = m_browser->waitFor(QStringLiteral("(() => { const b = document.getElementById('Button1');"
                                            " return !!b && !b.hidden; })()"));
    const auto restore = qScopeGuard([this] {
        m_browser->command(QStringLiteral("Emulation.setTouchEmulationEnabled"),
                           { { QStringLiteral("enabled"), false } });
    });
    QVERIFY(shown);
    // Both controls whole on the screen.
    const QString inView
        = QStringLiteral("(() => { const r = document.getElementById('%1').getBoundingClientRect();"
                         " return r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5"
                         " && r.bottom <= innerHeight + 0.5 && r.width > 0; })()");
    // Scaling to fit can leave fractional edges, so the script allows half a pixel at the right
    // and bottom. The width test rejects an element that is not laid out, whose box would be all
    // zeros.
    QVERIFY(m_browser->evaluate(inView.arg(QStringLiteral("Button1"))).toBool());
    QVERIFY(m_browser->evaluate(inView.arg(QStringLiteral("PaintBox1"))).toBool());
    const QStringList button = m_browser->evaluate(boxOf("Button1")).toString().split(u' ');
    // Guards the indexing below against a result that is not four numbers.
    QCOMPARE(button.size(), 4);
    // The centre is worked out from the box the page reports. For a box of "704 8 75 25" that is
    // 704 + 37.5 = 741.5 across and 8 + 12.5 = 20.5 down.
    const double x = button[0].toDouble() + button[2].toDouble() / 2;
    const double y = button[1].toDouble() + button[3].toDouble() / 2;
    // The protocol wants the touched point with touchStart and an empty list with touchEnd, as no
    // finger is left on the screen by then.
    for (const char *type : { "touchStart", "touchEnd" })
        m_browser->command(QStringLiteral("Input.dispatchTouchEvent"),
                           { { QStringLiteral("type"), QLatin1StringView(type) },
                             { QStringLiteral("touchPoints"),
                               QString::fromLatin1(type) == u"touchEnd"
                                   ? QJsonArray()
                                   : QJsonArray { QJsonObject { { QStringLiteral("x"), x },
                                                                { QStringLiteral("y"), y } } } } });
    // The browser turns the tap into a click on its own time, so the test polls one pixel inside
    // the canvas until it is opaque; before a press all are transparent. The full comparison that
    // follows needs the rest of the picture to be there as soon as this pixel is.
    QVERIFY(m_browser->waitFor(QStringLiteral(
        "document.getElementById('PaintBox1').getContext('2d').getImageData(394, 320, 1, 1)"
        ".data[3] === 255")));
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
}

// One colour per CSS pixel when every CSS pixel is two device pixels wide and tall.
void TestWebPage::crispAtDevicePixelRatioTwo()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight, 2));
    m_browser->click(buttonX, buttonY);
    // The screenshot shows what the browser put on the screen, in device pixels. The canvas's own
    // data could not reveal smoothing added while it was scaled up.
    const QImage shot = QImage::fromData(QByteArray::fromBase64(
        m_browser
            ->command(QStringLiteral("Page.captureScreenshot"),
                      { { QStringLiteral("format"), QStringLiteral("png") } })
            .value(QStringLiteral("data"))
            .toString()
            .toLatin1()));
    // Also catches an image that failed to decode, before any pixel is read from it.
    QCOMPARE(shot.size(), QSize(2 * StoredWindow::clientWidth, 2 * StoredWindow::clientHeight));
    int blurred = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < paintAreaHeight; ++y) {
        for (int x = 0; x < paintAreaWidth; ++x) {
            // Canvas pixel (0, 0) starts at device pixel (16, 16), and column 687 covers device
            // columns 1390 and 1391. The other three pixels of each 2 by 2 block must equal the
            // top left one.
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

// An injected fault: the canvas gives no 2D context, as on a browser out of canvas memory.
void TestWebPage::errorBoxOkCarriesOnCancelEnds()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    // The real function is kept on window, so it lasts only as long as this document. Running the
    // script twice without mending would store the fake as the real one. The closing "true" gives
    // the evaluation a plain value to return instead of a function.
    const QString breakCanvas = QStringLiteral(
        "window.realGetContext = HTMLCanvasElement.prototype.getContext;"
        " HTMLCanvasElement.prototype.getContext = function () { return null; }; true");
    const QString mendCanvas
        = QStringLiteral("HTMLCanvasElement.prototype.getContext = window.realGetContext; true");
    QString expected = QString::fromStdString(
        ErrorText::forMessage("Error creating device context for Form1.TForm1"));
    // The dialog's text is compared with line feeds where the error text has carriage returns.
    expected.replace(u'\r', u'\n');

    m_browser->evaluate(breakCanvas);
    // The dialog opens during the click, so the answer has to be chosen first: true presses OK,
    // false presses Cancel.
    m_browser->dialogAnswer = true;
    m_browser->click(buttonX, buttonY);
    // Comparing the whole list checks the text and also that the box appeared exactly once.
    QCOMPARE(m_browser->dialogs, QStringList { expected });
    // OK carried on: once the canvas draws again, a press draws in full.
    m_browser->evaluate(mendCanvas);
    m_browser->click(buttonX, buttonY);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);

    // Cancel ends the program: the button is disabled, the page says so, and nothing more is
    // drawn.
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    // The page was loaded anew and has the browser's real getContext again, so the fault must be
    // put in a second time.
    m_browser->evaluate(breakCanvas);
    m_browser->dialogAnswer = false;
    m_browser->click(buttonX, buttonY);
    QCOMPARE(m_browser->dialogs, QStringList { expected });
    QVERIFY(m_browser->evaluate(QStringLiteral("document.getElementById('Button1').disabled"))
                .toBool());
    QVERIFY(m_browser->evaluate(QStringLiteral("document.getElementById('ended').textContent"))
                .toString()
                .contains(QStringLiteral("ended")));
    m_browser->evaluate(mendCanvas);
    // With the canvas mended and the button enabled by script, neither of them can hold back a
    // picture any more. If the click still draws nothing, it is because the program itself has
    // ended.
    m_browser->evaluate(
        QStringLiteral("document.getElementById('Button1').disabled = false; true"));
    m_browser->click(buttonX, buttonY);
    const QByteArray after = canvasPixels();
    for (qsizetype alpha = 3; alpha < after.size(); alpha += 4)
        QCOMPARE(int(after[alpha]), 0);
    // Still only the box from before Cancel: the last press brought up no second one.
    QCOMPARE(m_browser->dialogs.size(), 1);
    // The answer belongs to the shared browser, so it goes back to OK for the tests that follow.
    m_browser->dialogAnswer = true;
}

void TestWebPage::accessibilityTreeNamesBothControls()
{
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->command(QStringLiteral("Accessibility.enable"));
    const QJsonArray nodes = m_browser->command(QStringLiteral("Accessibility.getFullAXTree"))
                                 .value(QStringLiteral("nodes"))
                                 .toArray();
    QStringList named;
    // Role and name are each an object with the text under "value". Joined they read like
    // "button:Draw"; a node that lacks one contributes an empty part, which does no harm to the
    // search.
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
}

// backendcheck, the web backend's reader of the stored layout against what the other readers
// give, and its error box for what is no std::exception, in a page of its own on a second
// server; what it prints comes as the console's messages.
void TestWebPage::backendChecksInAPageOfTheirOwn()
{
    const QByteArray checks = qgetenv("JULIA_WEB_CHECKS");
    QVERIFY2(!checks.isEmpty(), "JULIA_WEB_CHECKS names the folder of backendcheck.html");
    StaticServer server(QString::fromLocal8Bit(checks));
    // Events from earlier tests are still in the list, so reading starts at its present length and
    // old console messages are not taken for this page's.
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
    // qWait() keeps the event loop running, without which no message would arrive. The loop ends
    // at the line with the totals or after 20 seconds.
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
            // Each round reads again from the same starting index, so lines already noted have to
            // be skipped. A line printed twice is therefore listed once.
            if (!said.contains(text))
                said << text;
            if (text.contains(QStringLiteral(" passed, ")))
                totals = text;
        }
    }
    // The comma and space before the 0 matter: "12 passed, 10 failed" does not contain this text.
    // If no totals came in time the string is empty and fails here, with the collected lines as
    // the message.
    QVERIFY2(totals.contains(QStringLiteral(" passed, 0 failed")), qPrintable(said.join(u'\n')));
    // A run that passed no check at all would print "0 passed, 0 failed" and satisfy the line
    // above.
    QVERIFY(!totals.startsWith(u'0'));
    QString choice = QString::fromStdString(ErrorText::forMessage(""));
    choice.replace(u'\r', u'\n');
    QCOMPARE(m_browser->dialogs, QStringList { choice });
}

// An engine without WebAssembly SIMD (Safari before 16.4) gets the module built without it, which
// draws the same exact picture.
void TestWebPage::withoutSimdTheExactFallbackDraws()
{
    // The script runs in each new document before the page's own scripts, so it must be registered
    // before the page is opened. Any question put to WebAssembly.validate, such as whether a SIMD
    // module is valid, is then answered with no.
    const QString script
        = m_browser
              ->command(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
                        { { QStringLiteral("source"),
                            QStringLiteral("WebAssembly.validate = () => false;") } })
              .value(QStringLiteral("identifier"))
              .toString();
    QVERIFY(openPage(StoredWindow::clientWidth, StoredWindow::clientHeight));
    // Without this every later page would load with the override too. The page already open keeps
    // it.
    m_browser->command(QStringLiteral("Page.removeScriptToEvaluateOnNewDocument"),
                       { { QStringLiteral("identifier"), script } });
    QVERIFY(m_browser
                ->evaluate(QStringLiteral("!!document.querySelector("
                                          "'script[src$=\"juliaset-nosimd.js\"]')"))
                .toBool());
    m_browser->click(buttonX, buttonY);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
}

// index.html double-clicked in the unpacked zip: nothing needs fetching, so it works as a file.
void TestWebPage::openedAsAFileItWorks()
{
    const QString site = QString::fromLocal8Bit(qgetenv("JULIA_WEB_SITE"));
    // Calls open() directly, because openPage() puts the server's origin in front of the path.
    QVERIFY(m_browser->open(QUrl::fromLocalFile(site + QStringLiteral("/index.html")).toString(),
                            StoredWindow::clientWidth, StoredWindow::clientHeight));
    m_browser->click(buttonX, buttonY);
    QCOMPARE(
        mismatches(canvasPixels(), StoredWindow::clientWidth, StoredWindow::clientHeight, true), 0);
}

// The second column is a piece of the notice that tells this cause from the others, not the full
// text.
void TestWebPage::failingToStartIsSaid_data()
{
    QTest::addColumn<QString>("fault"); // what is done to a copy of the site, or to the page
    QTest::addColumn<QString>("why");
    QTest::newRow("module missing")
        << QStringLiteral("remove") << QStringLiteral("could not be loaded");
    QTest::newRow("module damaged") << QStringLiteral("damage") << QStringLiteral("module failed");
    QTest::newRow("no WebAssembly")
        << QStringLiteral("no WebAssembly") << QStringLiteral("does not run WebAssembly");
}

// The page says that the program could not start, and why, where it would otherwise stay blank.
void TestWebPage::failingToStartIsSaid()
{
    QFETCH(QString, fault);
    QFETCH(QString, why);
    // The faults are made in a temporary copy, so the built site stays whole for other tests. It
    // is deleted when the function returns.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    const QDir site(QString::fromLocal8Bit(qgetenv("JULIA_WEB_SITE")));
    for (const QString &name : site.entryList(QDir::Files))
        QVERIFY(QFile::copy(site.filePath(name), copy.filePath(name)));
    QFile module(copy.filePath(QStringLiteral("juliaset.js")));
    if (fault == u"remove") {
        QVERIFY(module.remove());
    } else if (fault == u"damage") {
        // The embedded module's bytes, past its header, overwritten: it no longer compiles.
        QVERIFY(module.open(QIODevice::ReadOnly));
        QByteArray text = module.readAll();
        module.close();
        const qsizetype start = text.indexOf("base64,AGFzbQ");
        QVERIFY(start > 0);
        // The 7 skips "base64," and the 12 skips twelve base64 characters, which are 9 bytes and
        // so reach past WebAssembly's 8-byte header. Replacing 64 characters by 64 slashes, a
        // valid base64 digit, keeps the length and the decoding intact; only the module's content
        // is wrong.
        text.replace(start + 7 + 12, 64, QByteArray(64, '/'));
        QVERIFY(module.open(QIODevice::WriteOnly | QIODevice::Truncate));
        module.write(text);
        module.close();
    }
    QString script;
    if (fault == u"no WebAssembly")
        script = m_browser
                     ->command(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"),
                               { { QStringLiteral("source"),
                                   QStringLiteral("delete window.WebAssembly;") } })
                     .value(QStringLiteral("identifier"))
                     .toString();
    StaticServer server(copy.path());
    m_browser->command(QStringLiteral("Page.navigate"),
                       { { QStringLiteral("url"), server.origin() + QStringLiteral("/") } });
    // Kept in a variable so that the injected script is removed before a failed check can leave
    // the function.
    const bool said = m_browser->waitFor(QStringLiteral("!!document.getElementById('failed')"));
    // The identifier is empty in the rows that injected nothing.
    if (!script.isEmpty())
        m_browser->command(QStringLiteral("Page.removeScriptToEvaluateOnNewDocument"),
                           { { QStringLiteral("identifier"), script } });
    QVERIFY2(said, "the page said nothing");
    const QString notice
        = m_browser->evaluate(QStringLiteral("document.getElementById('failed').textContent"))
              .toString();
    QVERIFY2(notice.startsWith(QStringLiteral("The program could not start: "))
                 && notice.contains(why),
             qPrintable(notice));
    // Being in the document is not enough: the notice must take up space and end above the
    // window's bottom edge, so that it is seen without scrolling.
    QVERIFY(m_browser
                ->evaluate(QStringLiteral("(() => { const n = document.getElementById('failed');"
                                          " const r = n.getBoundingClientRect();"
                                          " return r.width > 0 && r.height > 0"
                                          " && r.bottom <= innerHeight; })()"))
                .toBool());
}

// Every request the page made in all the tests above went to the test's own server.
void TestWebPage::noRequestLeavesTheOrigin()
{
    // The event list reaches back over all earlier tests, so this must run before any page is
    // loaded from a file or another server; those requests would fail the check on the origin.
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
        // The slash ends the port number. Without it an origin on port 80 would also match one on
        // port 8080.
        QVERIFY2(url.startsWith(m_server->origin() + u'/'), qPrintable(url));
        ++requests;
    }
    // An empty event list would pass the loop without having checked anything.
    QVERIFY(requests > 0);
    // The module comes inside its script: no other file is fetched for it.
    QVERIFY(m_server->requests().contains(QStringLiteral("/juliaset.js")));
    QVERIFY(!m_server->requests().contains(QStringLiteral("/juliaset.wasm")));
}

// This main creates a QCoreApplication, which gives the event loop without needing a display. The
// moc file is included below because the class with Q_OBJECT is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TestWebPage)
#include "tst_webpage.moc"
