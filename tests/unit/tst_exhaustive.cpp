#include "escapegrid.h"
#include "escapekernel.h"
#include "escapetime.h"
#include "mpfrreference.h"
#include "startvalues.h"
#include "uncertainceiling.h"
#include "x87precision.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string_view>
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
    void exactCountIgnoresTheX87PrecisionControl();
    void kernelMatchesEveryPoint_data();
    void kernelMatchesEveryPoint();
    void gridMatchesEveryPoint_data();
    void gridMatchesEveryPoint();
    void vectorPathCountsAsItsPortableForm_data();
    void vectorPathCountsAsItsPortableForm();

private:
    template<typename Count>
    int mismatches(Count count, bool report = true) const;

    static constexpr int radius = JuliaConstants::lastEscapingOffset;
    std::vector<int> m_reference;
};

void TestExhaustive::initTestCase()
{
    m_reference = MpfrReference::escapeCountSquare(radius);
    qInfo("comparing %zu grid points", m_reference.size());
}

template<typename Count>
int TestExhaustive::mismatches(Count count, bool report) const
{
    const int side = 2 * radius + 1;
    int wrong = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int expected = m_reference[std::size_t(dy + radius) * side + (dx + radius)];
            const int actual = count(dx, dy);
            if (actual != expected && ++wrong <= 5 && report)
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

// Windows starts threads with the x87 unit at 53 bits, where long double is no better than
// double; the exact count sets its own precision, so it gives MPFR's counts all the same.
void TestExhaustive::exactCountIgnoresTheX87PrecisionControl()
{
#if JULIA_HAVE_NATIVE_EXTENDED && JULIA_HAVE_X87
    const unsigned short saved = X87::controlWord();
    X87::setControlWord((saved & ~X87::precisionAndRounding) | X87::doubleNearest);
    const int unguarded = mismatches(EscapeTime::escapeCount<EscapeTime::NativeExtended>, false);
    const int exact = mismatches([](int dx, int dy) { return EscapeTime::escapeCount(dx, dy); });
    const unsigned short after = X87::controlWord();
    X87::setControlWord(saved);
    QVERIFY2(unguarded > 0, "53-bit x87 arithmetic should change some counts");
    QCOMPARE(exact, 0);
    QCOMPARE(after & X87::precisionAndRounding, int(X87::doubleNearest)); // and it is restored
#else
    QSKIP("long double is not computed by the x87 unit in this build");
#endif
}

namespace {

// A row for every path the build has; those this CPU cannot run say so and are skipped.
void addPathRows()
{
    QTest::addColumn<int>("pathIndex");
    const auto paths = EscapeKernel::builtPaths();
    for (std::size_t i = 0; i < paths.size(); ++i)
        QTest::newRow(paths[i]->name) << int(i);
}

const EscapeKernel::Path &fetchPath(int pathIndex)
{
    return *EscapeKernel::builtPaths()[pathIndex];
}

} // namespace

#define SKIP_UNLESS_CPU_RUNS(path)                                                                 \
    if (!EscapeKernel::cpuRuns(path))                                                              \
        QSKIP(qPrintable(QStringLiteral("this CPU lacks some of %1")                               \
                             .arg(QString::fromStdString(path.needs.names()))));

void TestExhaustive::kernelMatchesEveryPoint_data()
{
    addPathRows();
}

// Every point through the vector kernel itself, row by row, with no use of symmetry; the points
// it cannot certify go to the exact code, as in the program.
void TestExhaustive::kernelMatchesEveryPoint()
{
    QFETCH(int, pathIndex);
    const EscapeKernel::Path &path = fetchPath(pathIndex);
    SKIP_UNLESS_CPU_RUNS(path);
    const int side = 2 * radius + 1;
    const double *start = StartValues::table();
    std::vector<std::uint8_t> counts(std::size_t(side) * side);
    int reported = 0;
    for (int row = 0; row < side; ++row)
        reported += path.countRow(start, start[row], side, counts.data() + std::size_t(row) * side);
    // Each lane's count is its own: the right half of every row, counted on its own, from where
    // the vectors start inside the set, gives the same counts.
    int halvesDiffering = 0;
    std::vector<std::uint8_t> half(radius + 1);
    for (int row = 0; row < side; ++row) {
        path.countRow(start + radius, start[row], radius + 1, half.data());
        halvesDiffering += !std::equal(half.begin(), half.end(),
                                       counts.begin() + std::ptrdiff_t(row) * side + radius);
    }
    QCOMPARE(halvesDiffering, 0);
    int uncertain = 0;
    const int wrong = mismatches([&](int dx, int dy) {
        const std::uint8_t count = counts[std::size_t(dy + radius) * side + (dx + radius)];
        if (count != EscapeKernel::uncertain)
            return int(count);
        ++uncertain;
        return EscapeTime::escapeCount(dx, dy);
    });
    qInfo("checked path %s (%d lanes): %d points, %d uncertain, %d differ", path.name, path.lanes,
          side * side, uncertain, wrong);
    QCOMPARE(wrong, 0);
    QCOMPARE(reported, uncertain);
    QVERIFY2(uncertain <= uncertainCeiling, "the certificate has grown weaker");
}

void TestExhaustive::gridMatchesEveryPoint_data()
{
    addPathRows();
}

// The whole square at once: half of it comes from the mirror images.
void TestExhaustive::gridMatchesEveryPoint()
{
    QFETCH(int, pathIndex);
    const EscapeKernel::Path &path = fetchPath(pathIndex);
    SKIP_UNLESS_CPU_RUNS(path);
    EscapeGrid grid;
    grid.compute(path, -radius, -radius, 2 * radius + 1, 2 * radius + 1);
    QCOMPARE(mismatches([&](int dx, int dy) { return grid.count(dx + radius, dy + radius); }), 0);
}

void TestExhaustive::vectorPathCountsAsItsPortableForm_data()
{
    QTest::addColumn<QByteArray>("vector");
    QTest::addColumn<QByteArray>("portable");
    QTest::newRow("AVX-512") << QByteArray("AVX-512") << QByteArray("portable 8-lane");
    QTest::newRow("AVX-512 for Zen 5")
        << QByteArray("AVX-512 for Zen 5") << QByteArray("portable 8-lane, squaring im once");
}

// Each pair runs one kernel in one arithmetic, so they must agree on every point, uncertain ones
// included: the vector path is then as well checked as the portable one, which every machine
// runs.
void TestExhaustive::vectorPathCountsAsItsPortableForm()
{
    QFETCH(QByteArray, vector);
    QFETCH(QByteArray, portable);
    const EscapeKernel::Path *wide = nullptr, *narrow = nullptr;
    for (const EscapeKernel::Path *path : EscapeKernel::builtPaths()) {
        if (vector == path->name)
            wide = path;
        if (portable == path->name)
            narrow = path;
    }
    if (!wide || !narrow)
        QSKIP("this build lacks one of the two paths");
    SKIP_UNLESS_CPU_RUNS((*wide));
    const int side = 2 * radius + 1;
    const double *start = StartValues::table();
    std::vector<std::uint8_t> wideCounts(std::size_t(side) * side), narrowCounts(wideCounts.size());
    for (int row = 0; row < side; ++row) {
        wide->countRow(start, start[row], side, wideCounts.data() + std::size_t(row) * side);
        narrow->countRow(start, start[row], side, narrowCounts.data() + std::size_t(row) * side);
    }
    QVERIFY(wideCounts == narrowCounts);
}

QTEST_APPLESS_MAIN(TestExhaustive)
#include "tst_exhaustive.moc"
