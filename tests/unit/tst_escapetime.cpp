/*
 * Checks escape counts from three computations against each other: the MPFR reference, the
 * portable ExtendedFloat arithmetic and the default escapeCount. The tables give offsets from the
 * centre in pixels, and the other tests pin down the step that scales them and the offset from
 * which the count stays 0.
 */
#include "doublebits.h"
#include "escapetime.h"
#include "mpfrreference.h"
#include "mpfrvalue.h"

#include <QTest>

#include <climits>

// Known escape counts, the pixel step and the edge of the escaping square.
class TestEscapeTime : public QObject
{
    Q_OBJECT

private slots:
    void knownCounts_data();
    void knownCounts();
    void pixelStepIsNearestToFiveThousandths();
    void startOutsideTheDiscNeverSteps();
    void offsetsBeyondTheSquareCountZero_data();
    void offsetsBeyondTheSquareCountZero();
};

void TestEscapeTime::knownCounts_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("count");
    QTest::newRow("top-left of the stored size") << -394 << -320 << 1;
    QTest::newRow("origin") << 0 << 0 << 17;
    QTest::newRow("right of origin") << 1 << 0 << 17;
    QTest::newRow("left of origin") << -1 << 0 << 17;
    QTest::newRow("below origin") << 0 << 1 << 17;
    QTest::newRow("above origin") << 0 << -1 << 17;
    // 50 is the count of a point that is still inside after the last step, so it doubles as the
    // mark for never escaping.
    QTest::newRow("never escapes") << 2 << -215 << 50;
    QTest::newRow("escapes after 43") << 17 << -201 << 43;
    // 800 steps of 0.005 give 4, whose square is already 16, so no step is taken. At 799 the start
    // is 3.995 and its square about 15.96, so one step follows.
    QTest::newRow("starts on the circle") << 800 << 0 << 0;
    QTest::newRow("starts just inside") << 799 << 0 << 1;
}

void TestEscapeTime::knownCounts()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, count);
    // The reference goes first: if an expected number in the table is wrong, the failure shows
    // here and not as a fault of the arithmetic.
    QCOMPARE(MpfrReference::escapeCount(dx, dy), count);
    QCOMPARE(EscapeTime::escapeCount<ExtendedFloat>(dx, dy), count);
    QCOMPARE(EscapeTime::escapeCount(dx, dy), count);
}

void TestEscapeTime::pixelStepIsNearestToFiveThousandths()
{
    // The decimal string is rounded once, straight to MpfrValue's precision. Going through the
    // double 0.005 would bring in that type's coarser rounding.
    MpfrValue nearest;
    mpfr_set_str(nearest.get(), "0.005", 10, MPFR_RNDN);
    QVERIFY(nearest.equals(EscapeTime::pixelStep<ExtendedFloat>()));
#if JULIA_HAVE_NATIVE_EXTENDED
    QCOMPARE(EscapeTime::pixelStep<EscapeTime::NativeExtended>(), 0.005L);
#endif
}

// Offsets of 801 or more start with re² + im² >= 16 whatever the other coordinate, and the start
// value only grows with the offset, so the count is 0 from there outward.
void TestEscapeTime::startOutsideTheDiscNeverSteps()
{
    using JuliaConstants::lastEscapingOffset;
    for (int sign : { 1, -1 }) {
        // The first offset outside is 801: 801 times 0.005 is 4.005, and its square is about
        // 16.04.
        const double start = MpfrReference::startValue(sign * (lastEscapingOffset + 1));
        MpfrValue square;
        mpfr_set_d(square.get(), start, MPFR_RNDN);
        mpfr_sqr(square.get(), square.get(), MPFR_RNDN);
        QVERIFY(mpfr_cmp_d(square.get(), 16.0) >= 0);
        // Compared as bits because QCOMPARE treats doubles that are merely close as equal.
        QCOMPARE(bitsOf(MpfrReference::startValue(-sign * (lastEscapingOffset + 1))),
                 bitsOf(-start));
    }
    QVERIFY(MpfrReference::startValue(lastEscapingOffset + 2)
            > MpfrReference::startValue(lastEscapingOffset + 1));
    // Just inside the square a point still steps: the bound is tight.
    QVERIFY(MpfrReference::escapeCount(lastEscapingOffset - 1, 0) > 0);
}

void TestEscapeTime::offsetsBeyondTheSquareCountZero_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("right edge") << 801 << 0;
    QTest::newRow("bottom edge") << 0 << 801;
    QTest::newRow("corner") << -801 << -801;
    QTest::newRow("largest window") << 16383 << -16383;
    // INT_MIN has no positive counterpart in int, so a bounds test that negated it would overflow.
    QTest::newRow("int extremes") << INT_MAX << INT_MIN;
}

void TestEscapeTime::offsetsBeyondTheSquareCountZero()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QCOMPARE(EscapeTime::escapeCount<ExtendedFloat>(dx, dy), 0);
    QCOMPARE(EscapeTime::escapeCount(dx, dy), 0);
    QCOMPARE(MpfrReference::escapeCount(dx, dy), 0);
}

QTEST_APPLESS_MAIN(TestEscapeTime)
#include "tst_escapetime.moc"
