#include "palettelookup.h"

#include <QTest>

#include <random>
#include <vector>

// Every way of looking up a row that this CPU runs gives the plain loop's pixels: for palettes
// the vector ways take and larger ones they hand back, rows shorter than a vector and with every
// length of tail, and rows that start anywhere in memory.
class TestPaletteLookup : public QObject
{
    Q_OBJECT

private slots:
    void everyWayAsThePlainLoop_data();
    void everyWayAsThePlainLoop();
};

Q_DECLARE_METATYPE(PaletteLookup::Way)

void TestPaletteLookup::everyWayAsThePlainLoop_data()
{
    QTest::addColumn<PaletteLookup::Way>("way");
    QTest::addColumn<int>("entries");
    for (PaletteLookup::Way way : PaletteLookup::availableWays())
        for (int entries : { 1, 16, 17, 33, 51, 64, 65, 256 })
            QTest::addRow("%s, %d entries", PaletteLookup::name(way), entries) << way << entries;
}

void TestPaletteLookup::everyWayAsThePlainLoop()
{
    QFETCH(PaletteLookup::Way, way);
    QFETCH(int, entries);
    std::mt19937 random { std::uint32_t(entries) };
    std::vector<std::uint32_t> palette(static_cast<std::size_t>(entries));
    for (std::uint32_t &pixel : palette)
        pixel = std::uint32_t(random()); // every byte varies
    PaletteLookup lookup;
    lookup.setPalette(palette);
    lookup.setWay(way);

    constexpr int longest = 700;
    std::vector<std::uint8_t> indices(longest + 64);
    for (std::uint8_t &index : indices)
        index = std::uint8_t(random() % std::uint32_t(entries));
    // The last entries, and 0, where a vector way could confuse them.
    indices[3] = std::uint8_t(entries - 1);
    indices[4] = 0;

    constexpr std::uint32_t untouched = 0x5a5a5a5au;
    for (int offset : { 0, 1, 3 }) {
        for (int count = 0; count <= longest; count = count < 70 ? count + 1 : count + 157) {
            std::vector<std::uint32_t> pixels(std::size_t(count) + 2, untouched);
            lookup.lookUpRow(pixels.data() + 1, indices.data() + offset, count);
            for (int i = 0; i < count; ++i) {
                const std::uint32_t expected = palette[indices[std::size_t(offset + i)]];
                if (pixels[std::size_t(i) + 1] != expected)
                    QFAIL(qPrintable(QString("offset %1, %2 pixels: pixel %3 is %4, not %5")
                                         .arg(offset)
                                         .arg(count)
                                         .arg(i)
                                         .arg(pixels[std::size_t(i) + 1], 8, 16, QChar('0'))
                                         .arg(expected, 8, 16, QChar('0'))));
            }
            QCOMPARE(pixels.front(), untouched);
            QCOMPARE(pixels.back(), untouched);
        }
    }
}

QTEST_APPLESS_MAIN(TestPaletteLookup)
#include "tst_palettelookup.moc"
