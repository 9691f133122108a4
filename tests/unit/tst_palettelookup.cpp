/*
 * Holds each available path to each palette case through paletteLookupDifference, one data row per
 * combination. The palette's fields travel as separate plain columns and are put together again in
 * the test, so only the path pointer has to be declared as a metatype.
 */
#include "palettelookupcases.h"

#include <QTest>

// Every path of looking up a row that this CPU runs gives the plain loop's pixels.
class TestPaletteLookup : public QObject
{
    Q_OBJECT

private slots:
    void everyPathAsThePlainLoop_data();
    void everyPathAsThePlainLoop();
};

Q_DECLARE_METATYPE(const PaletteLookup::Path *)

void TestPaletteLookup::everyPathAsThePlainLoop_data()
{
    QTest::addColumn<const PaletteLookup::Path *>("path");
    QTest::addColumn<int>("entries");
    QTest::addColumn<unsigned>("sharedBytes");
    QTest::addColumn<unsigned>("equalBytes");
    for (const PaletteLookup::Path *path : PaletteLookup::availablePaths())
        for (const PaletteCase &palette : paletteCases())
            QTest::addRow("%s, %d entries, shared bytes %x, equal bytes %x", path->name,
                          palette.entries, palette.sharedBytes, palette.equalBytes)
                << path << palette.entries << palette.sharedBytes << palette.equalBytes;
}

void TestPaletteLookup::everyPathAsThePlainLoop()
{
    QFETCH(const PaletteLookup::Path *, path);
    QFETCH(int, entries);
    QFETCH(unsigned, sharedBytes);
    QFETCH(unsigned, equalBytes);
    // Empty means that the path agreed everywhere; otherwise the text tells where it first
    // differed and becomes the failure message.
    const std::string difference
        = paletteLookupDifference(*path, { entries, sharedBytes, equalBytes });
    QVERIFY2(difference.empty(), difference.c_str());
}

QTEST_APPLESS_MAIN(TestPaletteLookup)
#include "tst_palettelookup.moc"
