#include "certificatepoints.h"

#include "mpfrreference.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace CertificatePoints {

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
        const Point point = judge(b, im);
        if (point.closestTest == step
            && std::fabs(point.closestRatio / std::fabs(ratio) - 1) < 0.05)
            return b;
    }
    return std::nullopt;
}

} // namespace

Point judge(double re, double im)
{
    std::vector<MpfrReference::EscapeTest> tests = MpfrReference::escapeTests(re, im);
    const int count = int(tests.size()) - 1;
    tests.resize(std::min<std::size_t>(tests.size(), stepLimit)); // the last is never made
    const std::vector<double> margin = margins(tests);
    Point point { {}, re, im, count, -1, HUGE_VAL };
    for (std::size_t k = 0; k < tests.size(); ++k) {
        const double ratio = std::fabs(tests[k].distance) / margin[k];
        if (ratio < point.closestRatio) {
            point.closestTest = int(k);
            point.closestRatio = ratio;
        }
    }
    return point;
}

std::vector<Point> crafted()
{
    // The first step lands 8.0e-13 outside the disc, 0.66 of the margin there.
    Point first = judge(0x1.fa9d30b7d99a4p+0, 0.5);
    first.name = "re 0x1.fa9d30b7d99a4p+0, im 0.5";
    std::vector<Point> points { first };
    for (int step : { 0, 1, 2, 4, 8 }) {
        for (double ratio : { 0.5, 0.85, 1.25, 4.0 }) {
            for (double side : { -1.0, 1.0 }) {
                const std::optional<double> re = craft(step, side * ratio);
                if (!re)
                    return {};
                Point point = judge(*re, 0.5);
                point.name = QByteArray("test ") + QByteArray::number(step) + " at "
                    + QByteArray::number(ratio) + " margins " + (side < 0 ? "inside" : "outside");
                points.push_back(point);
            }
        }
    }
    return points;
}

} // namespace CertificatePoints
