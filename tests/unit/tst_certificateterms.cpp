#include "stepprobetable.h"

#include <QTest>

#include <mpfr.h>

// The terms of the kernel's bound on how far its orbit may be from the exact code's, each held,
// on every path this CPU runs, to the inequality it stands for in the derivation at the head of
// kernel.h, at a state crafted so that a weaker term breaks it. The margin of certainty and the
// error of a step are held to theirs by the crafted start points (tst_kernelcertificate); the
// growth g, by which the bound is multiplied each step, is held here: it must exceed 2|z| + E
// by 2^-41. Its terms leave too small a trace in any whole orbit for a start point to show.
class TestCertificateTerms : public QObject
{
    Q_OBJECT

private slots:
    void growthExceedsTwiceTheModulus_data();
    void growthExceedsTwiceTheModulus();
};

void TestCertificateTerms::growthExceedsTwiceTheModulus_data()
{
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    // At |z| = 1, |z|² + 1 = 2|z|: d + 17 stands for 2|z| with nothing to spare, and here d,
    // -15 + 2^-51 exactly, rounds down to -15 on every path, so that only the 2^-40 above it
    // keeps g above 2|z|.
    QTest::newRow("|z| = 1 + 2^-52, where d rounds down") << 1 + 0x1p-52 << 0.0;
    QTest::newRow("|z| = 1, on the diagonal") << 0x1.6a09e667f3bcdp-1 << 0x1.6a09e667f3bcdp-1;
    // The largest |z| a test meets, just below 4² + |c|: the cap on g, where a path has one,
    // must still lie above 2|z|, 33.32.
    QTest::newRow("|z| = 16.66, the largest a test meets") << 16.66 << 0.0;
    QTest::newRow("|z| = 3.99, the last step inside") << 0.0 << 3.99;
}

void TestCertificateTerms::growthExceedsTwiceTheModulus()
{
    QFETCH(double, re);
    QFETCH(double, im);
    // A power of two, so that g E and g E + 2^-44 are exact and E' gives g back exactly.
    constexpr double bound = 0.25, stepError = 0x1p-44;
    mpfr_t need, modulus, growth;
    mpfr_inits2(256, need, modulus, growth, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(modulus, re, MPFR_RNDN);
    mpfr_set_d(growth, im, MPFR_RNDN);
    mpfr_hypot(modulus, modulus, growth, MPFR_RNDU);
    mpfr_mul_2ui(need, modulus, 1, MPFR_RNDU); // 2|z|, and then + E + 2^-41
    mpfr_add_d(need, need, bound, MPFR_RNDU);
    mpfr_add_d(need, need, 0x1p-41, MPFR_RNDU);
    int checked = 0;
    for (const StepProbe *probe : stepProbeTable) {
        if (!CpuFeatures::detected().contains(probe->needs))
            continue;
        const double after = probe->boundAfterStep(re, im, bound);
        mpfr_set_d(growth, after, MPFR_RNDN);
        mpfr_sub_d(growth, growth, stepError, MPFR_RNDN);
        mpfr_div_d(growth, growth, bound, MPFR_RNDN);
        if (mpfr_less_p(growth, need)) {
            mpfr_sub(growth, growth, need, MPFR_RNDN);
            QFAIL(qPrintable(QString("%1: g falls %2 short of 2|z| + E + 2^-41")
                                 .arg(probe->name)
                                 .arg(-mpfr_get_d(growth, MPFR_RNDN), 0, 'g', 3)));
        }
        ++checked;
    }
    mpfr_clears(need, modulus, growth, static_cast<mpfr_ptr>(nullptr));
    QVERIFY(checked > 0);
}

QTEST_APPLESS_MAIN(TestCertificateTerms)
#include "tst_certificateterms.moc"
