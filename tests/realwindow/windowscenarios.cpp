/*
 * Plays the steps common to the window tests through WindowUnderTest, so that one scenario serves
 * different platforms. Each scenario acts on the window, then polls the pixels shown until they
 * match a reference picture computed for the client size at the press. Polling also watches the
 * processes the window names. A failed check returns only from the scenario, so a caller with more
 * to do must ask QTest::currentTestFailed(). The closing scenario ends the process, so it comes
 * last for that process.
 */
#include "windowscenarios.h"

#include "referencepicture.h"
#include "storedwindow.h"
#include "windowprogram.h"

#include <QTest>

#include <algorithm>

namespace WindowScenarios {

namespace {

using WindowProgram::drawButton;
using WindowProgram::paintArea;
using WindowProgram::scaled;

// Takes rect in client coordinates. The origin is asked for on each call, so a frame that changes
// with a resize is followed.
std::vector<unsigned> shownInClient(WindowUnderTest &window, const QRect &rect)
{
    return window.session().pixels(window.shownIn(), rect.translated(window.clientOrigin()));
}

unsigned windowBackground(WindowUnderTest &window)
{
    // A pixel just inside the client's corner stands for the whole background; front() needs the
    // reading not to be empty.
    return shownInClient(window, QRect(2, 2, 1, 1)).front();
}

unsigned rgbOf(TColor colour)
{
    return unsigned(redOf(colour)) << 16 | unsigned(greenOf(colour)) << 8 | blueOf(colour);
}

// Waits until the client's part of the paint area that expected covers shows it.
bool paintAreaShows(WindowUnderTest &window, const ReferencePicture &expected)
{
    // Cut to the size of expected, since mismatches() gives -1 for any other size and the wait
    // could never succeed.
    const QRect area(paintArea.topLeft(), QSize(expected.width(), expected.height()));
    const auto wrong = [&](bool report) {
        return WindowProgram::mismatches(shownInClient(window, area), expected, report);
    };
    if (waitFor([&] { return wrong(false) == 0; }, scaled(10000), window.watched()))
        return true;
    // Polling stays quiet; one last comparison after the time limit reports the pixels still
    // wrong.
    wrong(true);
    return false;
}

} // namespace

void nothingDrawnBeforeAPress(WindowUnderTest &window)
{
    const unsigned background = windowBackground(window);
    const auto shown = shownInClient(window, paintArea);
    QVERIFY(!shown.empty());
    const auto other = std::find_if(shown.begin(), shown.end(),
                                    [=](unsigned pixel) { return pixel != background; });
    if (other != shown.end()) {
        // Pixels come row by row: in an area 500 wide, index 1203 would be x 203, y 2.
        const int at = int(other - shown.begin());
        QFAIL(qPrintable(QStringLiteral("paint area (%1, %2) shows %3, the window %4")
                             .arg(at % paintArea.width())
                             .arg(at / paintArea.width())
                             .arg(*other, 6, 16, QChar(u'0'))
                             .arg(background, 6, 16, QChar(u'0'))));
    }
}

void pressDrawsTheReferencePicture(WindowUnderTest &window, const QString &key)
{
    // Read before the press, as this size decides where the picture is centred.
    const QSize client = window.clientSize();
    if (key.isEmpty())
        window.click(drawButton.center());
    else
        window.pressKey(qPrintable(key));
    const ReferencePicture expected(client.width(), client.height(), paintArea.width(),
                                    paintArea.height());
    QVERIFY(paintAreaShows(window, expected));
    // The picture's centre, the canvas's middle, as MPFR has it.
    const QPoint centre(client.width() / 2, client.height() / 2);
    // The middle of the client is used as a point counted from the paint area's corner: a client
    // of 900 x 700 gives (450, 350) inside the area. On a large enough client that point falls
    // outside the area, where expected has nothing to compare.
    if (QRect(QPoint(), paintArea.size()).contains(centre))
        QCOMPARE(shownInClient(window, QRect(paintArea.topLeft() + centre, QSize(1, 1))).front(),
                 rgbOf(*expected.at(centre.x(), centre.y())));
}

void addPressesAfterAResize()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("key");
    // An empty key makes pressDrawsTheReferencePicture() click the button; the other rows name the
    // key to press.
    QTest::newRow("click at 900 x 700") << QSize(900, 700) << QString();
    QTest::newRow("Space at 851 x 667") << QSize(851, 667) << QStringLiteral("space");
    QTest::newRow("Return at 760 x 630") << QSize(760, 630) << QStringLiteral("Return");
    QTest::newRow("keypad Enter at 801 x 655") << QSize(801, 655) << QStringLiteral("KP_Enter");
}

void pressAtASmallClientLeavesTheRestBackground(WindowUnderTest &window)
{
    const unsigned background = windowBackground(window);
    const QSize small(600, 500);
    QVERIFY2(window.resizeClient(small), "the window did not take its new size");
    // The button lies beyond the small client, out of reach of the mouse; it keeps the focus.
    window.pressKey("space");
    const QSize visible = paintArea.intersected(QRect(QPoint(), small)).size();
    // The canvas is the whole small client, but only the part of the paint area within it can be
    // compared.
    QVERIFY(paintAreaShows(
        window,
        ReferencePicture(small.width(), small.height(), visible.width(), visible.height())));

    // No press follows this resize, so the picture must still be the one centred for 600 x 500,
    // now checked over the full paint area.
    QVERIFY2(window.resizeClient(StoredWindow::client), "the window did not take its old size");
    const ReferencePicture drawn(small.width(), small.height(), paintArea.width(),
                                 paintArea.height());
    const auto wrong = [&](bool report) {
        const auto shown = shownInClient(window, paintArea);
        // Not 0, so the wait goes on until a reading of the full size arrives.
        if (shown.size() != std::size_t(paintArea.width()) * paintArea.height())
            return -1;
        int wrong = 0;
        for (int y = 0; y < paintArea.height(); ++y) {
            for (int x = 0; x < paintArea.width(); ++x) {
                const auto colour = drawn.at(x, y);
                // Where the reference has no colour the background is demanded, while mismatches()
                // skips such points.
                const unsigned wanted = colour ? rgbOf(*colour) : background;
                const unsigned pixel = shown[std::size_t(y) * paintArea.width() + x];
                if (pixel != wanted && ++wrong <= 3 && report)
                    qWarning("paint area (%d, %d) shows %06x, expected %06x", x, y, pixel, wanted);
            }
        }
        return wrong;
    };
    if (!waitFor([&] { return wrong(false) == 0; }, scaled(10000), window.watched()))
        QCOMPARE(wrong(true), 0);
}

void closingEndsTheProgramWithZero(WindowUnderTest &window)
{
    window.close();
    GuardedProcess &program = window.program();
    QVERIFY2(program.waitForFinished(scaled(20000)), "the program did not end");
    // Checked first, because the exit code means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

} // namespace WindowScenarios
