/*
 * Holds ExtendedFloat to MPFR's round-to-nearest results for sums, differences, products,
 * conversion to and from double, and ordering. Operands are built from a sign, a 64-bit
 * significand and a binary exponent, so a row can place a value exactly on a rounding tie or one
 * bit beside it. Hand-picked rows cover the rounding cases by name, and a long random run covers
 * combinations of them.
 */
#include "doublebits.h"
#include "extendedfloat.h"
#include "mpfrvalue.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>

Q_DECLARE_METATYPE(ExtendedFloat)

// Every operation of the soft extended type against MPFR's correctly rounded result.
class TestExtendedFloat : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic_data();
    void arithmetic();
    void randomArithmetic();
    void toDouble_data();
    void toDouble();
    void fromDoubleIsExact_data();
    void fromDoubleIsExact();
    void ordering_data();
    void ordering();
};

namespace {

// The value is the significand times 2^exponent, so parts(false, top, -63) is 1. Significands
// without the top bit, such as 1, are passed too.
ExtendedFloat parts(bool negative, quint64 significand, int exponent)
{
    return ExtendedFloat::fromParts(negative, significand, exponent);
}

// The highest of the 64 significand bits. With it set, neighbours just above 1 lie 2^-63 apart.
constexpr quint64 top = quint64(1) << 63;

// A failed QVERIFY2 returns from this helper only, not from the test that called it, so a caller
// that loops has to ask QTest whether it failed.
void checkAgainstMpfr(const ExtendedFloat &a, const ExtendedFloat &b)
{
    const MpfrValue ma(a), mb(b);
    MpfrValue expected;
    mpfr_add(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
    QVERIFY2(expected.equals(a + b), "sum");
    mpfr_sub(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
    QVERIFY2(expected.equals(a - b), "difference");
    mpfr_mul(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
    QVERIFY2(expected.equals(a * b), "product");
}

} // namespace

void TestExtendedFloat::arithmetic_data()
{
    QTest::addColumn<ExtendedFloat>("a");
    QTest::addColumn<ExtendedFloat>("b");
    // 1 + 2^-64 is a tie between 1 and its successor; ties go to the even significand.
    QTest::newRow("sum tie to even, down") << parts(false, top, -63) << parts(false, 1, -64);
    // The odd significand makes this tie go up: 1 + 2^-63 + 2^-64 becomes 1 + 2^-62.
    QTest::newRow("sum tie to even, up") << parts(false, top | 1, -63) << parts(false, 1, -64);
    // 2 - 2^-63 plus 2^-64 lies halfway between the largest value below 2 and 2 itself; the even
    // choice is 2, which needs a new exponent.
    QTest::newRow("sum carries into next binade")
        << parts(false, ~quint64(0), -63) << parts(false, 1, -64);
    // Below 1 the spacing halves to 2^-64. The exact 1 - 2^-70 lies there but is nearest to 1, so
    // rounding carries it back up.
    QTest::newRow("difference borrows into lower binade")
        << parts(false, top, -63) << parts(false, 1, -70);
    // Subtracts three quarters of the spacing below 1, so the result is 1 - 2^-64 and not 1.
    QTest::newRow("difference just below a tie") << parts(false, top, -63) << parts(false, 3, -66);
    QTest::newRow("far-apart operands") << parts(false, top | 12345, -63) << parts(true, top, -400);
    QTest::newRow("exact cancellation") << parts(true, top | 77, 5) << parts(true, top | 77, 5);
    // The sum cancels all but the last bit, leaving a significand of 1 that has to be shifted up
    // by 63 places.
    QTest::newRow("opposite signs, nearly equal")
        << parts(false, top | 1, 0) << parts(true, top, 0);
    QTest::newRow("zero operand") << ExtendedFloat() << parts(true, top | 5, -10);
    // Decided only by a bit shifted far below the guard bit: each is a tie without it.
    QTest::newRow("sum above a tie by its sticky bit")
        << parts(false, top, -63) << parts(false, top | 1, -127);
    // The negative b makes the sum the interesting one: 1 - 2^-65 - 2^-128 lies just below a tie
    // and rounds to 1 - 2^-64.
    QTest::newRow("difference below a tie by its sticky bit")
        << parts(false, top, -63) << parts(true, top | 1, -128);
    // (1 + 2^-32)² = 1 + 2^-31 + 2^-64: a product exactly halfway between two neighbours.
    QTest::newRow("product tie") << ExtendedFloat(1.0 + std::ldexp(1.0, -32))
                                 << ExtendedFloat(1.0 + std::ldexp(1.0, -32));
    // (2^63 + 1)(2^63 + 2^62 + 1): the bits below the kept 64 are a half and a last 1.
    QTest::newRow("product above a tie by its sticky bit")
        << parts(false, top | 1, -63) << parts(false, top | (quint64(1) << 62) | 1, -63);
    // The product is 2^126 + 2^125 + 2^62 - 1. The 63 dropped bits hold 2^62 - 1, one less than
    // half, so it rounds down.
    QTest::newRow("product below a tie by its sticky bits")
        << parts(false, top | 1, -63) << parts(false, top | ((quint64(1) << 62) - 1), -63);
    // (2^64 - 1)² is 2^128 - 2^65 + 1, which fills all 128 bits: the high word is kept without a
    // shift, and the low word is just 1.
    QTest::newRow("product of largest significands")
        << parts(false, ~quint64(0), 0) << parts(true, ~quint64(0), 0);
    // The second operand is 0.005 to 64 bits, so this is the scaling of a pixel offset: about
    // -1.97.
    QTest::newRow("integer times step")
        << ExtendedFloat(-394) << parts(false, 0xA3D70A3D70A3D70A, -71);
}

void TestExtendedFloat::arithmetic()
{
    QFETCH(ExtendedFloat, a);
    QFETCH(ExtendedFloat, b);
    checkAgainstMpfr(a, b);
    // Swapped operands reach the branches that depend on which one is larger, and give b - a as
    // well.
    checkAgainstMpfr(b, a);
}

void TestExtendedFloat::randomArithmetic()
{
    // A fixed generator start keeps failures reproducible. Exponents close together exercise
    // cancellation; far apart, the sticky bit.
    std::mt19937_64 generator(20261221);
    // The range goes past 64 both ways, so either operand can lie wholly below the other's last
    // bit.
    std::uniform_int_distribution<int> exponentDistance(-70, 70);
    for (int i = 0; i < 200000; ++i) {
        const quint64 significandA = generator() | top;
        // Every third significand surely has its top bit; the rest may lack it, so operands that
        // are not normalized are tried too.
        const quint64 significandB = generator() | (i % 3 == 0 ? top : 0);
        const ExtendedFloat a = parts(generator() & 1, significandA, -63);
        const ExtendedFloat b
            = parts(generator() & 1, significandB, -63 + exponentDistance(generator));
        checkAgainstMpfr(a, b);
        // Stops at the first failing pair, so that the warning names the operands that caused it.
        if (QTest::currentTestFailed()) {
            qWarning("operands %llx and %llx", significandA, significandB);
            return;
        }
    }
}

void TestExtendedFloat::toDouble_data()
{
    QTest::addColumn<ExtendedFloat>("value");
    QTest::newRow("exact") << ExtendedFloat(0.11);
    // A double keeps 53 of the 64 bits, so 11 are dropped and 2^10 is exactly half. The kept part
    // is even here and stays; in the next row it is odd and goes up.
    QTest::newRow("tie to even, down") << parts(false, top | (quint64(1) << 10), 0);
    QTest::newRow("tie to even, up") << parts(false, top | (quint64(3) << 10), 0);
    QTest::newRow("above tie") << parts(true, top | (quint64(1) << 10) | 1, -70);
    QTest::newRow("carry to next power of two") << parts(false, ~quint64(0), -64);
    QTest::newRow("subnormal result") << parts(false, top | 0x5555, -1100);
    // Subnormal doubles are 2^-1074 apart, which is 2^12 units of this significand, so the lone
    // bit 11 is exactly half and the even neighbour below wins. Rounding to 53 bits first and then
    // again could go wrong here.
    QTest::newRow("subnormal tie") << parts(false, top | (quint64(1) << 11), -1086);
    QTest::newRow("below smallest subnormal") << parts(false, top, -1140);
    // 2^63 times 2^-1138 is 2^-1075, halfway between zero and the smallest subnormal; zero is the
    // even one.
    QTest::newRow("half of smallest subnormal") << parts(false, top, -1138);
    QTest::newRow("zero") << ExtendedFloat();
}

void TestExtendedFloat::toDouble()
{
    QFETCH(ExtendedFloat, value);
    const MpfrValue reference(value);
    // Bits are compared because QCOMPARE on doubles allows a small relative difference, which
    // would hide an error in the last place.
    QCOMPARE(bitsOf(static_cast<double>(value)), bitsOf(mpfr_get_d(reference.get(), MPFR_RNDN)));
}

void TestExtendedFloat::fromDoubleIsExact_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("0.005") << 0.005;
    QTest::newRow("-0.66") << -0.66;
    QTest::newRow("largest") << std::numeric_limits<double>::max();
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("negative zero") << -0.0;
}

void TestExtendedFloat::fromDoubleIsExact()
{
    QFETCH(double, value);
    MpfrValue reference;
    mpfr_set_d(reference.get(), value, MPFR_RNDN);
    QVERIFY(reference.equals(ExtendedFloat(value)));
    // Zero is always positive here, and a zero's sign never changes a count.
    QCOMPARE(bitsOf(static_cast<double>(ExtendedFloat(value))), bitsOf(value == 0 ? 0.0 : value));
}

void TestExtendedFloat::ordering_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("positive") << 15.999999999999998 << 16.0;
    QTest::newRow("equal") << 16.0 << 16.0;
    QTest::newRow("signs") << -1.0 << 0.5;
    QTest::newRow("negatives") << -3.0 << -2.0;
    QTest::newRow("zero and negative") << 0.0 << -1e-300;
    QTest::newRow("zeros") << 0.0 << -0.0;
}

void TestExtendedFloat::ordering()
{
    QFETCH(double, a);
    QFETCH(double, b);
    // The double comparison can serve as the reference because the conversion is exact. Asking
    // both ways tells equal values, where both answers are false, from ordered ones.
    QCOMPARE(ExtendedFloat(a) < ExtendedFloat(b), a < b);
    QCOMPARE(ExtendedFloat(b) < ExtendedFloat(a), b < a);
}

QTEST_APPLESS_MAIN(TestExtendedFloat)
#include "tst_extendedfloat.moc"
