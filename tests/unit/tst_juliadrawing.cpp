/*
 * Draws the Julia picture onto a canvas that records each call, then checks the log and the
 * resulting pixels. Two references are used: MPFR's counts give the right colour for a grid point,
 * and drawLiteral gives the exact sequence of writes that the fast path must repeat. Other tests
 * cover clipping, a clear brush, repeated presses, a surface that fails part-way and very large
 * sizes. Pixels start in a marker colour, so a place that was never touched can be told from an
 * erased or drawn one.
 */
#include "escapekernel.h"
#include "expectedpixel.h"
#include "juliadrawing.h"
#include "mpfrreference.h"
#include "recordingcanvas.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <stdexcept>

using Call = RecordingCanvas::Call;

// Lets a clip rectangle be a column of test data.
Q_DECLARE_METATYPE(PixelRect)

// The drawing routine seen through the canvas it draws on.
class TestJuliaDrawing : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void erasesThenMeasuresOnceThenWritesInRowOrder();
    void gridMatchesReference_data();
    void gridMatchesReference();
    void clippedWritesAreDiscarded();
    void clearBrushErasesNothingAndUndrawnPointsKeepTheirPixels();
    void twoPressesWriteTheSamePixels();
    void fastDrawingMatchesLiteral_data();
    void fastDrawingMatchesLiteral();
    void errorMidPressKeepsThePictureSoFar();
    void widestCanvasesDrawOnlyWhatIsVisible_data();
    void widestCanvasesDrawOnlyWhatIsVisible();
};

namespace {

// The escape colours checked here hold red alone, so a colour with green and blue in it cannot be
// mistaken for a drawn one.
constexpr TColor sentinel = RGBToColor(1, 2, 3);

std::vector<RecordingCanvas::Event> pixelWrites(const RecordingCanvas &canvas)
{
    std::vector<RecordingCanvas::Event> writes;
    std::copy_if(canvas.events().begin(), canvas.events().end(), std::back_inserter(writes),
                 [](const auto &event) { return event.call == Call::Pixel; });
    return writes;
}

} // namespace

void TestJuliaDrawing::colours_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("red");
    QTest::newRow("start outside the disc") << 0 << 0;
    QTest::newRow("one step") << 1 << 6;
    QTest::newRow("origin") << 17 << 102;
    QTest::newRow("brightest") << 42 << 252;
    // The reds are 6n reduced by 255, not 256: 6 · 43 = 258 gives 3, where cutting to a byte would
    // give 2.
    QTest::newRow("first wrap") << 43 << 3;
    QTest::newRow("last drawn") << 49 << 39;
}

void TestJuliaDrawing::colours()
{
    QFETCH(int, n);
    QFETCH(int, red);
    QCOMPARE(JuliaDrawing::escapeColour(n), TColor(red));
}

void TestJuliaDrawing::erasesThenMeasuresOnceThenWritesInRowOrder()
{
    RecordingCanvas canvas(41, 30, { 0, 0, 50, 50 }, sentinel);
    JuliaDrawing::draw(canvas);
    const auto &events = canvas.events();

    const auto fill = std::find_if(events.begin(), events.end(),
                                   [](const auto &event) { return event.call == Call::Fill; });
    QVERIFY(fill != events.end());
    // The erased area is the canvas size, while the grid has 2 · 15 + 1 = 31 rows for a height of
    // 30. Row 30 is thus drawn but not erased.
    QCOMPARE(fill->rect, (PixelRect { 0, 0, 41, 30 }));
    QCOMPARE(fill->color, clWhite);
    const auto firstPixel = std::find_if(
        fill, events.end(), [](const auto &event) { return event.call == Call::Pixel; });
    QVERIFY(firstPixel != events.end());
    // Only the stretch between the erase and the first pixel is counted, so reading the size
    // before the erase is allowed. The check below it then rules out a second reading while pixels
    // are being written.
    QCOMPARE(std::count_if(fill, firstPixel, [](const auto &e) { return e.call == Call::Width; }),
             1);
    QCOMPARE(std::count_if(fill, firstPixel, [](const auto &e) { return e.call == Call::Height; }),
             1);
    QVERIFY(
        std::all_of(firstPixel, events.end(), [](const auto &e) { return e.call == Call::Pixel; }));

    const auto writes = pixelWrites(canvas);
    QVERIFY(std::is_sorted(writes.begin(), writes.end(), [](const auto &a, const auto &b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    }));
    // Sorting by row and column lets equal positions pass, but puts them side by side, so looking
    // at neighbours is enough to find a point written twice.
    QVERIFY(
        std::adjacent_find(writes.begin(), writes.end(),
                           [](const auto &a, const auto &b) { return a.x == b.x && a.y == b.y; })
        == writes.end());
}

void TestJuliaDrawing::gridMatchesReference_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("stored client size, even") << 789 << 640;
    QTest::newRow("odd width") << 687 << 101;
    QTest::newRow("one pixel") << 1 << 1;
    // The grid formula still gives one point for a size of 0, since 2 · 0 + 1 is 1.
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("larger than the escaping square") << 1700 << 4;
}

// Every grid point (halfWidth + dx, halfHeight + dy) over the inclusive offset ranges gets the
// reference colour, or keeps the erase colour where it never escapes; nothing else is touched.
void TestJuliaDrawing::gridMatchesReference()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // Integer division sets the centre: 789 gives 394 and 789 columns, while 640 gives 320 and 641
    // rows, one more than the height.
    const int halfWidth = width / 2, halfHeight = height / 2;
    const int gridWidth = 2 * halfWidth + 1, gridHeight = 2 * halfHeight + 1;
    // Three columns and rows beyond the grid stay inside the clip, so a write past the grid's edge
    // would land on the canvas and show.
    const PixelRect everything { 0, 0, gridWidth + 3, gridHeight + 3 };
    RecordingCanvas canvas(width, height, everything, sentinel);
    JuliaDrawing::draw(canvas);

    for (int y = 0; y < everything.bottom; ++y) {
        for (int x = 0; x < everything.right; ++x) {
            // Where the reference has no colour for a place, it must still hold the marker.
            const TColor expected
                = expectedPixel(x, y, width, height, MpfrReference::escapeCount).value_or(sentinel);
            if (canvas.pixel(x, y) != expected)
                QFAIL(qPrintable(QString("pixel (%1, %2) is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(canvas.pixel(x, y), 0, 16)
                                     .arg(expected, 0, 16)));
        }
    }
}

void TestJuliaDrawing::clippedWritesAreDiscarded()
{
    // The stored window: the canvas reports the client size but clips to the paint area.
    RecordingCanvas canvas(789, 640, { 0, 0, 688, 616 }, sentinel);
    JuliaDrawing::draw(canvas);
    const auto writes = pixelWrites(canvas);
    QVERIFY(std::all_of(writes.begin(), writes.end(), [](const auto &e) {
        return e.x >= 0 && e.x < 688 && e.y >= 0 && e.y < 616;
    }));
    QCOMPARE(writes.back().x, 687); // the last visible row reaches the clip edge
    QCOMPARE(writes.back().y, 615);
    // Offset (0, 0) has count 17, hence red 102. The corner pixel below has offset (-394, -320)
    // and count 1, hence red 6.
    QCOMPARE(canvas.pixel(394, 320), RGBToColor(102, 0, 0)); // the origin
    QCOMPARE(canvas.pixel(0, 0), RGBToColor(6, 0, 0));
}

void TestJuliaDrawing::clearBrushErasesNothingAndUndrawnPointsKeepTheirPixels()
{
    RecordingCanvas canvas(789, 640, { 0, 0, 688, 616 }, sentinel);
    canvas.Brush().Style = BrushStyle::Clear;
    JuliaDrawing::draw(canvas);
    QVERIFY(std::none_of(canvas.events().begin(), canvas.events().end(),
                         [](const auto &e) { return e.call == Call::Fill; }));
    // Offset (2, -215) has the never-escaping count of 50. With no erase it keeps the marker,
    // where a solid brush would have left it white.
    QCOMPARE(canvas.pixel(394 + 2, 320 - 215), sentinel); // never escapes: left as it was
    QCOMPARE(canvas.pixel(394 + 17, 320 - 201), RGBToColor(3, 0, 0));
}

void TestJuliaDrawing::twoPressesWriteTheSamePixels()
{
    RecordingCanvas canvas(301, 200, { 0, 0, 301, 200 }, sentinel);
    JuliaDrawing::draw(canvas);
    // A copy, not a reference: clearing the log would otherwise empty this too, and the comparison
    // would be of the second press with itself.
    const auto first = canvas.events();
    canvas.clearEvents();
    JuliaDrawing::draw(canvas);
    QVERIFY(first == canvas.events());
    // Keeps the test from passing on two presses that both draw nothing.
    QVERIFY(!pixelWrites(canvas).empty());
}

void TestJuliaDrawing::fastDrawingMatchesLiteral_data()
{
    QTest::addColumn<int>("pathIndex");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<PixelRect>("clip");
    const struct
    {
        const char *name;
        int width, height;
        PixelRect clip;
    } cases[] = {
        { "stored window", 789, 640, { 0, 0, 688, 616 } },
        { "widened window", 900, 640, { 0, 0, 688, 616 } },
        { "client smaller than the paint area", 301, 200, { 0, 0, 688, 616 } },
        { "odd sizes, clip cuts both sides", 687, 101, { 5, 3, 600, 90 } },
        { "one pixel", 1, 1, { 0, 0, 688, 616 } },
        { "nothing visible", 50, 50, { 60, 60, 100, 100 } },
        { "grid wider than the escaping square", 2001, 41, { 0, 0, 2001, 41 } },
    };
    // The row stores an index, not the path itself, and the test looks it up in availablePaths
    // again, so both calls must give the same order.
    const auto paths = EscapeKernel::availablePaths();
    for (std::size_t path = 0; path < paths.size(); ++path)
        for (const auto &c : cases)
            QTest::addRow("%s, %s", paths[path].name, c.name)
                << int(path) << c.width << c.height << c.clip;
}

// The fast drawing computes only what is visible, once per mirrored pair, many points at a time;
// what reaches the canvas must be exactly what the literal drawing writes there, in its order.
void TestJuliaDrawing::fastDrawingMatchesLiteral()
{
    QFETCH(int, pathIndex);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(PixelRect, clip);
    RecordingCanvas literal(width, height, clip, sentinel);
    JuliaDrawing::drawLiteral(literal);
    RecordingCanvas fast(width, height, clip, sentinel);
    JuliaDrawing::draw(fast, EscapeKernel::availablePaths()[pathIndex]);
    // Comparing sizes first gives a failure message with the two numbers; the full comparison
    // below can only say that the logs differ.
    QCOMPARE(fast.events().size(), literal.events().size());
    QVERIFY(fast.events() == literal.events());
}

namespace {

// A canvas whose surface fails after a number of row writes, as a lost device would.
class FailingCanvas : public RecordingCanvas
{
public:
    FailingCanvas(int rowsBeforeFailure)
        : RecordingCanvas(789, 640, { 0, 0, 688, 616 }, sentinel)
        , m_rowsLeft(rowsBeforeFailure)
    {
    }

protected:
    void setPixelRowClipped(int x, int y, const std::uint8_t *indices,
                            std::span<const TColor> palette, int count) override
    {
        // With 300 the first 300 calls pass and the next one throws. It throws before handing the
        // row on, so the failing row is left wholly undrawn. The counter is then negative, so
        // further calls would pass again.
        if (m_rowsLeft-- == 0)
            throw std::runtime_error("surface lost");
        RecordingCanvas::setPixelRowClipped(x, y, indices, palette, count);
    }

private:
    int m_rowsLeft;
};

} // namespace

// An error half-way through a press ends it there: the rows drawn so far stay as drawn, and the
// next press, on a sound canvas, draws the whole picture.
void TestJuliaDrawing::errorMidPressKeepsThePictureSoFar()
{
    RecordingCanvas literal(789, 640, { 0, 0, 688, 616 }, sentinel);
    JuliaDrawing::drawLiteral(literal);

    FailingCanvas failing(300);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, JuliaDrawing::draw(failing));
    // The erase came before the failure, so rows from 300 on are white, not the marker colour.
    // This takes one row call for each visible line. Every seventh column is sampled to keep the
    // number of comparisons down.
    for (int y = 0; y < 616; ++y)
        for (int x = 0; x < 688; x += 7)
            QCOMPARE(failing.pixel(x, y), y < 300 ? literal.pixel(x, y) : clWhite);

    // A fresh canvas drawn in the same process shows that the exception left nothing behind that
    // changes a later press.
    RecordingCanvas next(789, 640, { 0, 0, 688, 616 }, sentinel);
    JuliaDrawing::draw(next);
    QVERIFY(next.events() == literal.events());
}

void TestJuliaDrawing::widestCanvasesDrawOnlyWhatIsVisible_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("32767 x 32767") << 32767 << 32767;
    // The largest int is odd, so half of it is 1073741823 and the grid width 2 · 1073741823 + 1 is
    // the largest int again: it just fits, and one more would overflow.
    QTest::newRow("largest int") << INT_MAX << INT_MAX;
}

// Far from the centre every point starts outside the disc: the visible part is all black, and
// drawing it must neither overflow nor touch the rest of the grid.
void TestJuliaDrawing::widestCanvasesDrawOnlyWhatIsVisible()
{
    QFETCH(int, width);
    QFETCH(int, height);
    RecordingCanvas canvas(width, height, { 0, 0, 688, 616 }, sentinel);
    JuliaDrawing::draw(canvas);
    const auto writes = pixelWrites(canvas);
    // One write for each pixel of the clip, 423808 in all. At width 32767 the visible columns have
    // offsets from -16383 to -15696, far outside the escaping square, so no point is left undrawn.
    QCOMPARE(writes.size(), std::size_t(688) * 616);
    QVERIFY(std::all_of(writes.begin(), writes.end(),
                        [](const auto &e) { return e.color == clBlack; }));
}

QTEST_APPLESS_MAIN(TestJuliaDrawing)
#include "tst_juliadrawing.moc"
