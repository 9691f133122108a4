/*
 * Runs JuliaDrawing::draw() on a RecordingCanvas and judges it by the recorded calls and the
 * pixels left behind. The canvas takes a client size, a clip rectangle and the colour its pixels
 * start with; as size and clip are separate, a test can make the clip larger, to see writes
 * outside the client area, or smaller, to see drawing cut off. Expected colours come from
 * MpfrReference's counts or from fixed values, with red as 6n mod 255.
 */
#include "juliadrawing.h"
#include "mpfrreference.h"
#include "recordingcanvas.h"

#include <QTest>

#include <algorithm>

using Call = RecordingCanvas::Call;

// The drawing routine seen through the canvas it draws on.
class TestJuliaDrawing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot with the suffix _data first, then its test once for each row of that
    // table.
    void colours_data();
    void colours();
    void erasesThenMeasuresOnceThenWritesInRowOrder();
    void gridMatchesReference_data();
    void gridMatchesReference();
    void clippedWritesAreDiscarded();
    void clearBrushErasesNothingAndUndrawnPointsKeepTheirPixels();
    void twoPressesWriteTheSamePixels();
};

namespace {

// Green and blue are not 0, so this differs from every escape colour as well as from white.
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
    // 6 * 43 = 258, which wraps to 258 - 255 = 3; likewise 6 * 49 = 294 gives 39.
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
    // The height is even, so the grid has 2 * 15 + 1 = 31 rows, one more than the client; the
    // larger clip lets that row be recorded.
    RecordingCanvas canvas(41, 30, { 0, 0, 50, 50 }, sentinel);
    JuliaDrawing::draw(canvas);
    const auto &events = canvas.events();

    const auto fill = std::find_if(events.begin(), events.end(),
                                   [](const auto &event) { return event.call == Call::Fill; });
    QVERIFY(fill != events.end());
    QCOMPARE(fill->rect, (PixelRect { 0, 0, 41, 30 }));
    QCOMPARE(fill->color, clWhite);
    const auto firstPixel = std::find_if(
        fill, events.end(), [](const auto &event) { return event.call == Call::Pixel; });
    QVERIFY(firstPixel != events.end());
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
    // In a sorted list equal points are neighbours, so this finds a point written twice, which the
    // sort check lets pass.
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
    // Half of 0 is 0, so the grid still has its one middle point, and pixel (0, 0) is expected to
    // be drawn.
    QTest::newRow("empty") << 0 << 0;
    // Columns reach offsets of -850 and 850, past the square; a count of 0 there is still drawn,
    // as black.
    QTest::newRow("larger than the escaping square") << 1700 << 4;
}

// Every grid point (halfWidth + dx, halfHeight + dy) over the inclusive offset ranges gets the
// reference colour, or keeps the erase colour where it never escapes; nothing else is touched.
void TestJuliaDrawing::gridMatchesReference()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const int halfWidth = width / 2, halfHeight = height / 2;
    const int gridWidth = 2 * halfWidth + 1, gridHeight = 2 * halfHeight + 1;
    // Three columns and rows more than the grid, to catch writes beyond it.
    const PixelRect everything { 0, 0, gridWidth + 3, gridHeight + 3 };
    RecordingCanvas canvas(width, height, everything, sentinel);
    JuliaDrawing::draw(canvas);

    for (int y = 0; y < everything.bottom; ++y) {
        for (int x = 0; x < everything.right; ++x) {
            // With a height of 640 the grid reaches y = 640, below the erased area: a point there
            // that never escapes must keep the sentinel.
            TColor expected = x < width && y < height ? clWhite : sentinel;
            if (x < gridWidth && y < gridHeight) {
                const int n = MpfrReference::escapeCount(x - halfWidth, y - halfHeight);
                if (n != 50)
                    expected = RGBToColor((6 * n) % 255, 0, 0);
            }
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
    QCOMPARE(canvas.pixel(394, 320), RGBToColor(102, 0, 0)); // the origin
    // Offset (-394, -320) escapes after one step, so red is 6 * 1.
    QCOMPARE(canvas.pixel(0, 0), RGBToColor(6, 0, 0));
}

void TestJuliaDrawing::clearBrushErasesNothingAndUndrawnPointsKeepTheirPixels()
{
    RecordingCanvas canvas(789, 640, { 0, 0, 688, 616 }, sentinel);
    canvas.Brush().Style = BrushStyle::Clear;
    JuliaDrawing::draw(canvas);
    QVERIFY(std::none_of(canvas.events().begin(), canvas.events().end(),
                         [](const auto &e) { return e.call == Call::Fill; }));
    QCOMPARE(canvas.pixel(394 + 2, 320 - 215), sentinel); // never escapes: left as it was
    // A red of 3 means a count of 43: a late escape is still drawn.
    QCOMPARE(canvas.pixel(394 + 17, 320 - 201), RGBToColor(3, 0, 0));
}

void TestJuliaDrawing::twoPressesWriteTheSamePixels()
{
    RecordingCanvas canvas(301, 200, { 0, 0, 301, 200 }, sentinel);
    JuliaDrawing::draw(canvas);
    // A copy, which clearEvents() leaves intact. The second run starts on the first one's picture,
    // so the comparison would also catch writes that depend on the pixels already there.
    const auto first = canvas.events();
    canvas.clearEvents();
    JuliaDrawing::draw(canvas);
    QVERIFY(first == canvas.events());
    // Two runs that wrote no pixel could compare equal too.
    QVERIFY(!pixelWrites(canvas).empty());
}

QTEST_APPLESS_MAIN(TestJuliaDrawing)
#include "tst_juliadrawing.moc"
