#include "surfacecanvas.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

// The canvas over a block of pixels, and TCanvas's clipping in front of it, against a naive model
// that sets one pixel at a time: fills, rows and single pixels, near and across every edge of the
// clip rectangle, with palettes that skip entries and palettes that don't, in both pixel formats.
class TestSurfaceCanvas : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsPixelByPixel_data();
    void drawsAsPixelByPixel();
};

namespace {

constexpr int surfaceWidth = 24, surfaceHeight = 10;
// The surface sits inside a margin that nothing may touch: a row above and below it, and
// columns between its rows.
constexpr int stride = surfaceWidth + 3;
constexpr std::size_t origin = stride + 1;
constexpr std::size_t blockSize = std::size_t(stride) * (surfaceHeight + 2);
constexpr std::uint32_t untouched = 0x12345678u;

using PixelFormat = SurfaceCanvas::PixelFormat;

std::uint32_t native(TColor color, PixelFormat format)
{
    if (format == PixelFormat::Argb32)
        return 0xff000000u | std::uint32_t(redOf(color)) << 16 | std::uint32_t(greenOf(color)) << 8
            | blueOf(color);
    std::uint32_t pixel;
    const std::uint8_t bytes[4] = { redOf(color), greenOf(color), blueOf(color), 0xff };
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

// The block the canvas draws into; it reports the whole surface and clips to `clip`.
class MemoryCanvas : public SurfaceCanvas
{
public:
    MemoryCanvas(const PixelRect &clip, PixelFormat format)
        : m_clip(clip)
        , m_format(format)
    {
    }
    int width() const override { return surfaceWidth; }
    int height() const override { return surfaceHeight; }
    PixelRect clipRect() const override { return m_clip; }
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(blockSize, untouched);
    int presentations = 0;

protected:
    Surface acquireSurface() override { return { pixels.data() + origin, stride, m_format }; }
    void presentSurface() noexcept override { ++presentations; }

private:
    PixelRect m_clip;
    PixelFormat m_format;
};

// The same operations, a pixel at a time.
struct Model
{
    PixelRect clip;
    PixelFormat format;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(blockSize, untouched);

    void set(int x, int y, TColor color)
    {
        if (clip.contains(x, y))
            pixels[origin + std::size_t(y) * stride + x] = native(color, format);
    }
    void fill(const PixelRect &rect, TColor color)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                set(x, y, color);
    }
    void row(int x, int y, const std::uint8_t *indices, const std::vector<TColor> &palette,
             int count)
    {
        for (int i = 0; i < count; ++i)
            if (palette[indices[i]] != TCanvas::skipPixel)
                set(x + i, y, palette[indices[i]]);
    }
};

struct Span
{
    int x, y, count;
};

} // namespace

Q_DECLARE_METATYPE(PixelRect)
Q_DECLARE_METATYPE(Span)
Q_DECLARE_METATYPE(PixelFormat)

void TestSurfaceCanvas::drawsAsPixelByPixel_data()
{
    QTest::addColumn<PixelRect>("clip");
    QTest::addColumn<PixelRect>("fill");
    QTest::addColumn<Span>("span");
    QTest::addColumn<bool>("skips");
    QTest::addColumn<PixelFormat>("format");

    const PixelRect whole { 0, 0, surfaceWidth, surfaceHeight };
    const PixelRect inner { 3, 2, 19, 8 };
    const std::pair<const char *, PixelRect> clips[] = { { "whole", whole }, { "inner", inner } };
    const std::pair<const char *, PixelRect> fills[] = {
        { "no fill", {} },
        { "fill everything", { -5, -5, 40, 40 } },
        { "fill inside", { 5, 3, 15, 7 } },
        { "fill across the left and top", { -2, -1, 6, 4 } },
        { "fill across the right and bottom", { 12, 5, 30, 20 } },
    };
    for (const auto &[clipName, clip] : clips) {
        // Rows at, just inside and just outside each edge of the clip; spans that start before
        // it, end after it, or both.
        const std::pair<const char *, Span> spans[] = {
            { "inside", { clip.left + 2, clip.top + 1, 6 } },
            { "across the left edge", { clip.left - 3, clip.top + 2, 7 } },
            { "across the right edge", { clip.right - 4, clip.top + 2, 9 } },
            { "across both edges", { clip.left - 2, clip.top + 3, clip.right - clip.left + 5 } },
            { "on the top row", { clip.left, clip.top, 8 } },
            { "above the top row", { clip.left, clip.top - 1, 8 } },
            { "on the bottom row", { clip.left + 1, clip.bottom - 1, 8 } },
            { "below the bottom row", { clip.left + 1, clip.bottom, 8 } },
            { "left of the clip", { clip.left - 9, clip.top + 1, 9 } },
            { "right of the clip", { clip.right, clip.top + 1, 5 } },
        };
        for (const auto &[fillName, fill] : fills)
            for (const auto &[spanName, span] : spans)
                for (bool skips : { false, true })
                    for (PixelFormat format : { PixelFormat::Argb32, PixelFormat::Rgba8888 })
                        QTest::addRow("%s clip, %s, row %s, %s, %s", clipName, fillName, spanName,
                                      skips ? "skipping entries" : "no skipped entries",
                                      format == PixelFormat::Argb32 ? "ARGB32" : "RGBA8888")
                            << clip << fill << span << skips << format;
    }
}

// A fill, a row, the row below it from further left, single pixels, then the frame presented.
void TestSurfaceCanvas::drawsAsPixelByPixel()
{
    QFETCH(PixelRect, clip);
    QFETCH(PixelRect, fill);
    QFETCH(Span, span);
    QFETCH(bool, skips);
    QFETCH(PixelFormat, format);

    std::vector<TColor> palette = { RGBToColor(10, 0, 0), RGBToColor(0, 20, 0),
                                    RGBToColor(0, 0, 30), RGBToColor(40, 50, 60) };
    if (skips)
        palette[1] = palette[3] = TCanvas::skipPixel;
    std::vector<std::uint8_t> indices(std::size_t(span.count) + 8);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t((i * 7 + i / 3) % palette.size());
    const TColor fillColour = RGBToColor(200, 100, 50);

    MemoryCanvas canvas(clip, format);
    Model model { clip, format };
    if (!fill.isEmpty()) {
        canvas.fillRect(fill, fillColour);
        model.fill(fill, fillColour);
    }
    canvas.setPixelRow(span.x, span.y, indices.data(), palette, span.count);
    model.row(span.x, span.y, indices.data(), palette, span.count);
    canvas.setPixelRow(span.x - 2, span.y + 1, indices.data() + 1, palette, span.count + 2);
    model.row(span.x - 2, span.y + 1, indices.data() + 1, palette, span.count + 2);
    // Pixels on both rows, and on rows whose share of the fill is still owed: above and below.
    for (const auto &[x, y] :
         { std::pair { span.x, span.y }, std::pair { span.x + 1, span.y + 1 },
           std::pair { span.x + 2, span.y + 3 }, std::pair { span.x + 3, span.y - 1 } }) {
        canvas.Pixels(x, y) = RGBToColor(1, 2, 3);
        model.set(x, y, RGBToColor(1, 2, 3));
    }
    canvas.present();
    // A frame that drew is presented once; a present() with nothing drawn since shows nothing.
    canvas.present();
    const bool drew = std::any_of(canvas.pixels.begin(), canvas.pixels.end(),
                                  [](std::uint32_t pixel) { return pixel != untouched; });
    QCOMPARE(canvas.presentations, drew ? 1 : 0);

    for (std::size_t at = 0; at < blockSize; ++at) {
        if (canvas.pixels[at] != model.pixels[at]) {
            const long offset = long(at) - long(origin);
            const long y = offset < 0 ? -1 : offset / stride, x = offset - y * stride;
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(canvas.pixels[at], 8, 16, QChar('0'))
                                 .arg(model.pixels[at], 8, 16, QChar('0'))));
        }
    }
}

QTEST_APPLESS_MAIN(TestSurfaceCanvas)
#include "tst_surfacecanvas.moc"
