/*
 * Crosses each lookup way reported as available with each palette case, one table row per pair,
 * and passes a row when the comparison helper returns an empty string; otherwise its text becomes
 * the failure message.
 */
#include "palettelookupcases.h"

#include <QTest>

// Every way of looking up a row that this CPU runs gives the plain loop's pixels.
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
    QTest::addColumn<unsigned>("sharedBytes");
    QTest::addColumn<unsigned>("equalBytes");
    // The ways are asked for at run time, so a way this CPU lacks adds no rows instead of showing
    // as skipped.
    for (PaletteLookup::Way way : PaletteLookup::availableWays())
        for (const PaletteCase &palette : paletteCases())
            QTest::addRow("%s, %d entries, shared bytes %x, equal bytes %x",
                          PaletteLookup::name(way), palette.entries, palette.sharedBytes,
                          palette.equalBytes)
                << way << palette.entries << palette.sharedBytes << palette.equalBytes;
}

void TestPaletteLookup::everyWayAsThePlainLoop()
{
    QFETCH(PaletteLookup::Way, way);
    QFETCH(int, entries);
    QFETCH(unsigned, sharedBytes);
    QFETCH(unsigned, equalBytes);
    // The braces fill the case by position: sharedBytes and equalBytes are both unsigned, so
    // swapping them would still compile.
    const std::string difference
        = paletteLookupDifference(way, { entries, sharedBytes, equalBytes });
    QVERIFY2(difference.empty(), difference.c_str());
}

QTEST_APPLESS_MAIN(TestPaletteLookup)
#include "tst_palettelookup.moc"
