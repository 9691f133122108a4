#pragma once

#include <QByteArray>

#include <vector>

// Start points crafted off the grid, each with one escape test at a chosen fraction of the margin
// that the vector kernel's derivation allows there, and what every path must make of them. No
// grid point comes near enough to the bound for a slightly unsound bound to change a count, so
// the certificate is checked on these. MPFR gives the exact code's test values; the margins are
// worked out from the derivation's own terms.
namespace CertificatePoints {

struct Point
{
    QByteArray name;
    double re;
    double im;
    int count; // the exact code's
    int closestTest; // the test nearest its margin, and how near, as a multiple of it
    double closestRatio;
    // Within 0.9 of a margin the derivation proves nothing, and every path must leave the point
    // to the exact code; beyond 1.1 of every margin it must count it, and count it right.
    bool mustBeUncertain() const { return closestRatio < 0.9; }
    bool judgeable() const { return closestRatio < 0.9 || closestRatio > 1.1; }
};

// The point (re, im) as the derivation judges it.
Point judge(double re, double im);

// Every crafted point; empty if one could not be found.
std::vector<Point> crafted();

} // namespace CertificatePoints
