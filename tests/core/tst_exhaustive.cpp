#include "escapetime.h"
#include "mpfrreference.h"

#include <QTest>

#include <cstdlib>
#include <vector>

// Plain double arithmetic, as a fast but naive implementation would use it.
template<>
double EscapeTime::pixelStep<double>()
{
    return 0.005;
}

// Every grid point any window can produce lies in the square of offsets -800..800 or counts 0
// (see tst_escapetime); here each count in the square is compared with MPFR's.
class TestExhaustive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void portableArithmeticMatchesEveryPoint();
    void nativeArithmeticMatchesEveryPoint();
    void plainDoubleDoesNot();

private:
    template<typename Count>
    int mismatches(Count count) const;

    static constexpr int radius = JuliaConstants::lastEscapingOffset;
    std::vector<int> m_reference;
};

void TestExhaustive::initTestCase()
{
    m_reference = MpfrReference::escapeCountSquare(radius);
    qInfo("comparing %zu grid points", m_reference.size());
}

template<typename Count>
int TestExhaustive::mismatches(Count count) const
{
    const int side = 2 * radius + 1;
    int wrong = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int expected = m_reference[std::size_t(dy + radius) * side + (dx + radius)];
            const int actual = count(dx, dy);
            if (actual != expected && ++wrong <= 5)
                qWarning("(%d, %d): %d, expected %d", dx, dy, actual, expected);
        }
    }
    return wrong;
}

void TestExhaustive::portableArithmeticMatchesEveryPoint()
{
    QCOMPARE(mismatches(EscapeTime::escapeCount<ExtendedFloat>), 0);
}

void TestExhaustive::nativeArithmeticMatchesEveryPoint()
{
#if JULIA_HAVE_NATIVE_EXTENDED
    QCOMPARE(mismatches(EscapeTime::escapeCount<EscapeTime::NativeExtended>), 0);
#else
    QSKIP("long double is not the x87 extended format in this build");
#endif
}

// The comparison has teeth: rounding straight to double changes some counts.
void TestExhaustive::plainDoubleDoesNot()
{
    QVERIFY(mismatches([](int dx, int dy) { return EscapeTime::escapeCount<double>(dx, dy); }) > 0);
}

QTEST_APPLESS_MAIN(TestExhaustive)
#include "tst_exhaustive.moc"
