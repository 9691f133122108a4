#include "escapekernel.h"
#include "mpfrreference.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// The vector kernel's certificate against its derivation, not only against the picture: no grid
// point comes near enough to the bound for a slightly unsound bound to change a count, so these
// start points are crafted off the grid, each with one escape test at a chosen fraction of the
// margin that the derivation allows there. MPFR gives the exact code's test values; the margins
// are worked out here from the derivation's own terms.
class TestKernelCertificate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPathFollowsTheDerivation_data();
    void everyPathFollowsTheDerivation();
};

namespace {

constexpr int stepLimit = 50;

// The derivation's margin at each test k: E_0 = 0, g = min(|w|² + 1 + 2^-40, 34) + E, a test is
// certain beyond g E + 2^-42, and E' = g E + 2^-44.
std::vector<double> margins(const std::vector<MpfrReference::EscapeTest> &tests)
{
    std::vector<double> margins;
    double bound = 0;
    for (const MpfrReference::EscapeTest &test : tests) {
        const double growth = std::min(test.modulusSquared + 1 + 0x1p-40, 34.0) + bound;
        margins.push_back(growth * bound + 0x1p-42);
        bound = growth * bound + 0x1p-44;
    }
    return margins;
}

struct Judgement
{
    int count; // the exact code's
    int closestTest; // the test nearest its margin, and how near, as a multiple of it
    double closestRatio;
};

Judgement judge(double re, double im)
{
    std::vector<MpfrReference::EscapeTest> tests = MpfrReference::escapeTests(re, im);
    const int count = int(tests.size()) - 1;
    tests.resize(std::min<std::size_t>(tests.size(), stepLimit)); // the last is never made
    const std::vector<double> margin = margins(tests);
    Judgement judgement { count, -1, HUGE_VAL };
    for (std::size_t k = 0; k < tests.size(); ++k) {
        const double ratio = std::fabs(tests[k].distance) / margin[k];
        if (ratio < judgement.closestRatio)
            judgement = { count, int(k), ratio };
    }
    return judgement;
}

// Test `step` at `ratio` margins from the bound, inside (negative) or outside: found on the line
// through im = 0.5 where that test crosses the bound, then walked along it.
std::optional<double> craft(int step, double ratio)
{
    const double im = 0.5;
    const auto escapesAt = [&](double re) {
        return int(MpfrReference::escapeTests(re, im).size()) - 1;
    };
    for (double left = -4; left < 4; left += 1.0 / 256) {
        double inside = left, outside = left + 1.0 / 256;
        if (escapesAt(inside) == step && escapesAt(outside) > step)
            std::swap(inside, outside);
        if (!(escapesAt(inside) > step && escapesAt(outside) == step))
            continue;
        // Where test `step` turns outside, to the last double.
        for (double middle = (inside + outside) / 2; middle != inside && middle != outside;
             middle = (inside + outside) / 2)
            (escapesAt(middle) > step ? inside : outside) = middle;
        const auto tests = MpfrReference::escapeTests(outside, im);
        const double target = ratio * margins(tests)[step];
        // The test's distance is smooth at this scale: secant steps from the crossing.
        const auto distance = [&](double re) {
            const auto tests = MpfrReference::escapeTests(re, im);
            return std::size_t(step) < tests.size() ? tests[step].distance : HUGE_VAL;
        };
        double a = inside, b = outside;
        for (int i = 0; i < 8 && distance(b) != distance(a); ++i) {
            const double next = b + (target - distance(b)) * (b - a) / (distance(b) - distance(a));
            a = b;
            b = next;
        }
        const Judgement judgement = judge(b, im);
        if (judgement.closestTest == step
            && std::fabs(judgement.closestRatio / std::fabs(ratio) - 1) < 0.05)
            return b;
    }
    return std::nullopt;
}

struct Crafted
{
    QByteArray name;
    double re;
};
std::vector<Crafted> crafted;

} // namespace

void TestKernelCertificate::initTestCase()
{
    for (int step : { 0, 1, 2, 4, 8 }) {
        for (double ratio : { 0.5, 0.85, 1.25, 4.0 }) {
            for (double side : { -1.0, 1.0 }) {
                const QByteArray name = QByteArray("test ") + QByteArray::number(step) + " at "
                    + QByteArray::number(ratio) + " margins " + (side < 0 ? "inside" : "outside");
                const std::optional<double> re = craft(step, side * ratio);
                QVERIFY2(re, "no such start point on the line im = 0.5: " + name);
                crafted.push_back({ name, *re });
            }
        }
    }
}

void TestKernelCertificate::everyPathFollowsTheDerivation_data()
{
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    // The first step lands 8.0e-13 outside the disc, 0.66 of the margin there.
    QTest::newRow("re 0x1.fa9d30b7d99a4p+0, im 0.5") << 0x1.fa9d30b7d99a4p+0 << 0.5;
    for (const Crafted &point : crafted)
        QTest::newRow(point.name.constData()) << point.re << 0.5;
}

// Within 0.9 of a margin the derivation proves nothing, and every path must leave the point to
// the exact code; beyond 1.1 of every margin it must count it, and count it right.
void TestKernelCertificate::everyPathFollowsTheDerivation()
{
    QFETCH(double, re);
    QFETCH(double, im);
    const Judgement judgement = judge(re, im);
    QVERIFY2(judgement.closestRatio < 0.9 || judgement.closestRatio > 1.1,
             "too close to the margin to judge");
    const bool mustBeUncertain = judgement.closestRatio < 0.9;
    int checked = 0;
    for (const EscapeKernel::Path *path : EscapeKernel::builtPaths()) {
        if (!EscapeKernel::cpuRuns(*path))
            continue;
        std::uint8_t count = 0;
        path->countRow(&re, im, 1, &count);
        const QByteArray what = QByteArray(path->name) + ": test "
            + QByteArray::number(judgement.closestTest) + " at "
            + QByteArray::number(judgement.closestRatio, 'f', 3) + " margins";
        if (mustBeUncertain)
            QVERIFY2(count == EscapeKernel::uncertain, what + " was counted");
        else
            QVERIFY2(count == judgement.count, what + " was not counted, or not right");
        ++checked;
    }
    QVERIFY(checked > 0);
}

QTEST_APPLESS_MAIN(TestKernelCertificate)
#include "tst_kernelcertificate.moc"
