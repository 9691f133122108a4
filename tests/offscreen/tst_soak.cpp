/*
 * Presses the button of two long-lived forms and compares the paint box's picture with what MPFR
 * gives for the same client size. initTestCase builds both forms, and the later tests share them,
 * so each press draws over what earlier ones left. The size of the client decides which form is
 * used and whether the press comes by mouse, keyboard or code. A last test posts several clicks at
 * once and counts how often the handler runs.
 */
#include "Unit1.h"
#include "expectedpixel.h"
#include "mpfrreference.h"
#include "pictureimage.h"
#include "qtnative.h"
#include "referencepicture.h"
#include "storedwindow.h"
#include "tapplication.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>
#include <random>

// Thousands of presses at client sizes from 1 x 1 to 32767 x 32767, each checked against MPFR:
// the whole paint area now and then, a fixed set of probe pixels every time.
class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pressesAtHostileSizes();
    void clicksQueuedDuringAPressAreEachHandled();

private:
    std::unique_ptr<TForm1> m_shown; // for clients up to shownLimit on a side
    std::unique_ptr<TForm1> m_hidden; // never shown: no backing store for its huge clients
};

namespace {

using QtNative::widget;

// With these values presses 0, 100, 200 and so on up to 1900 get the full check, 20 in all; the
// other 1980 compare only the probes.
constexpr int presses = 2000;
constexpr int fullCheckEvery = 100;
constexpr int shownLimit = 2048;
using StoredWindow::drawButton;
using StoredWindow::paintArea;

QRgb rgbOf(TColor colour)
{
    // qRgb sets the alpha to 0xff, so a comparison with the result holds only for an opaque pixel.
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

// What the press must leave at paint-area pixel (x, y), or nothing where it keeps what was there.
std::optional<QRgb> expectedAt(int x, int y, QSize client)
{
    const std::optional<TColor> colour
        = expectedPixel(x, y, client.width(), client.height(), MpfrReference::escapeCount);
    return colour ? std::optional(rgbOf(*colour)) : std::nullopt;
}

} // namespace

void TestSoak::initTestCase()
{
    m_shown = std::make_unique<TForm1>();
    m_shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget(*m_shown)));
    m_hidden = std::make_unique<TForm1>();
    // Asking for the id creates the native window without showing it. A press on a form that has
    // no window ends in an error box instead of a picture.
    widget(*m_hidden).winId();
}

void TestSoak::pressesAtHostileSizes()
{
    std::mt19937 generator(20261222); // fixed, so that a failure can be replayed
    // Even in the logarithm, so each doubling of a side is equally likely: 1 to 2 comes up as
    // often as 1024 to 2048. An even spread over the sides themselves would hardly ever try a
    // small client.
    std::uniform_real_distribution<double> logSide(0.0, std::log(32767.0));
    std::uniform_int_distribution<int> probeX(0, paintArea.width() - 1);
    std::uniform_int_distribution<int> probeY(0, paintArea.height() - 1);
    // Five points set by hand and 43 drawn ones. (394, 320) is the middle of the stored 789 x 640
    // client. The drawn points use the same generator as the client sizes, so changing their
    // number changes every size that follows.
    std::vector<QPoint> probes = { { 0, 0 }, { 687, 615 }, { 394, 320 }, { 0, 615 }, { 687, 0 } };
    while (probes.size() < 48)
        probes.emplace_back(probeX(generator), probeY(generator));

    long long pixelsCompared = 0;
    int byMouse = 0, byKeyboard = 0, byCode = 0;
    for (int press = 0; press < presses; ++press) {
        // The conversion to int cuts off the fraction, and the clamp keeps rounding in exp from
        // leaving the range 1 to 32767.
        const QSize client(std::clamp(int(std::exp(logSide(generator))), 1, 32767),
                           std::clamp(int(std::exp(logSide(generator))), 1, 32767));
        // One long side is enough for the hidden form: 3000 x 10 goes there.
        const bool shown = client.width() <= shownLimit && client.height() <= shownLimit;
        TForm1 &form = shown ? *m_shown : *m_hidden;
        widget(form).resize(client);
        if (!shown) {
            form.Button1->click();
            ++byCode;
        } else if (QRect(QPoint(), client).contains(drawButton)) {
            QTest::mouseClick(&widget(*form.Button1), Qt::LeftButton);
            ++byMouse;
        } else {
            // The button is clipped away: a person reaches it with the keyboard.
            widget(*form.Button1).setFocus();
            QTest::keyClick(&widget(*form.Button1), Qt::Key_Space);
            ++byKeyboard;
        }

        // Read from the paint box and not from the screen, so the hidden form and the parts that a
        // small client clips away can be checked too.
        const QImage picture = pictureImage(form.PaintBox1->picture());
        const bool full = press % fullCheckEvery == 0;
        if (full) {
            const ReferencePicture expected(client.width(), client.height(), paintArea.width(),
                                            paintArea.height());
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    const auto colour = expected.at(x, y);
                    // No colour means that this press leaves the pixel alone. It still holds what
                    // an earlier press drew there, so there is nothing to compare.
                    if (!colour)
                        continue;
                    ++pixelsCompared;
                    if (picture.pixel(x, y) != rgbOf(*colour))
                        QFAIL(qPrintable(QStringLiteral("press %1 at %2 x %3: pixel (%4, %5)")
                                             .arg(press)
                                             .arg(client.width())
                                             .arg(client.height())
                                             .arg(x)
                                             .arg(y)));
                }
            }
        } else {
            for (QPoint probe : probes) {
                const auto colour = expectedAt(probe.x(), probe.y(), client);
                if (!colour)
                    continue;
                ++pixelsCompared;
                if (picture.pixel(probe) != *colour)
                    QFAIL(qPrintable(QStringLiteral("press %1 at %2 x %3: probe (%4, %5)")
                                         .arg(press)
                                         .arg(client.width())
                                         .arg(client.height())
                                         .arg(probe.x())
                                         .arg(probe.y())));
            }
        }
        // What is shown is what was drawn.
        const QRect visible = paintArea.intersected(widget(form).rect());
        // A client of 8 or less on a side ends before the paint area begins at (8, 8), which
        // leaves nothing visible to grab.
        if (full && shown && !visible.isEmpty()) {
            const QImage screen
                = widget(form).grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
            // The shift turns client coordinates into picture coordinates: (8, 8) becomes (0, 0).
            // Both sides are brought to one format because QImage counts images of different
            // formats as unequal.
            QCOMPARE(screen,
                     picture.copy(visible.translated(-paintArea.topLeft()))
                         .convertToFormat(QImage::Format_RGB32));
        }
    }
    qInfo("%d presses (%d by mouse, %d by keyboard, %d by code), %lld pixels compared", presses,
          byMouse, byKeyboard, byCode, pixelsCompared);
}

void TestSoak::clicksQueuedDuringAPressAreEachHandled()
{
    TForm1 &form = *m_shown;
    // The soak leaves this form at whatever size it last had; the expected pixel below is for the
    // stored client.
    widget(form).resize(StoredWindow::client);
    int handled = 0;
    const TNotifyEvent press = form.Button1->OnClick;
    // Counts the call and then runs the form's own handler, so the picture is really drawn. It
    // holds references to locals and is usable only while this function runs.
    form.Button1->OnClick = [&](TObject *sender) {
        ++handled;
        press(sender);
    };
    // Three clicks queued at once, as if they arrived while a press was drawing: each is
    // dispatched on its own after the one before has returned.
    const QPointF centre = QRectF(widget(*form.Button1).rect()).center();
    for (int click = 0; click < 3; ++click) {
        // The event queue takes ownership of a posted event and deletes it after delivery, hence
        // new. The button counts a click on the release, so each press needs its partner.
        QCoreApplication::postEvent(&widget(*form.Button1),
                                    new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                    widget(*form.Button1).mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::LeftButton,
                                                    Qt::NoModifier));
        QCoreApplication::postEvent(&widget(*form.Button1),
                                    new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                    widget(*form.Button1).mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    // Runs the event loop until the count is reached or the wait times out; the six posted events
    // are delivered in here.
    QTRY_COMPARE(handled, 3);
    form.Button1->OnClick = press;
    const TColor expected = *expectedPixel(394, 320, StoredWindow::clientWidth,
                                           StoredWindow::clientHeight, MpfrReference::escapeCount);
    QCOMPARE(pictureImage(form.PaintBox1->picture()).pixel(394, 320),
             qRgb(redOf(expected), greenOf(expected), blueOf(expected)));
}

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    Application->initialize();
    // Declared after the application, so its forms are destroyed while the application still
    // exists.
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
