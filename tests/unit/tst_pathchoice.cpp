/*
 * Gives PathChoice::chosen invented sets of CPU features and compares the names of the paths it
 * picks for the kernel, the palette lookup and the byte reversal. It chooses among builtPaths()
 * and no chosen path is run, so a row may name features this machine lacks. A separate test
 * compares CpuFeatures::detected() with /proc/cpuinfo.
 */
#include "bytereversal.h"
#include "escapekernel.h"
#include "palettelookup.h"
#include "pathchoice.h"

#include <QFile>
#include <QTest>

// The path every vector routine takes, chosen against CPUs given to it rather than this one's
// alone: a path guarded by fewer features than it was built for would stop a CPU that lacks one
// with an illegal instruction at the first press, which no run on a CPU that has them all shows.
// And the detection of each feature against what the kernel reports.
class TestPathChoice : public QObject
{
    Q_OBJECT

private slots:
    void eachRoutineTakesThePathTheCpuRuns_data();
    void eachRoutineTakesThePathTheCpuRuns();
    void detectionAgreesWithTheKernel();
};

Q_DECLARE_METATYPE(CpuFeatures)

void TestPathChoice::eachRoutineTakesThePathTheCpuRuns_data()
{
    QTest::addColumn<CpuFeatures>("present");
    QTest::addColumn<QByteArray>("kernel");
    QTest::addColumn<QByteArray>("palette");
    QTest::addColumn<QByteArray>("reversal");
#ifdef __x86_64__
    // Each set contains the one before it, so skylakeX also holds everything down to sse2. The
    // rows then add a single feature to a set to show what that feature changes.
    constexpr CpuFeatures sse2 = CpuFeatures::fromNames("sse2");
    constexpr CpuFeatures sandyBridge = CpuFeatures::fromNames("sse2,ssse3,avx");
    constexpr CpuFeatures haswell = sandyBridge | CpuFeatures::fromNames("avx2,fma");
    constexpr CpuFeatures skylakeX = haswell | CpuFeatures::fromNames("avx512f,avx512dq");
    // The expected texts must equal the paths' own names exactly, so renaming a path means
    // changing its rows here.
    QTest::newRow("SSE2 only") << sse2 << QByteArray("SSE2") << QByteArray("four stores")
                               << QByteArray("words");
    QTest::newRow("SSSE3") << (sse2 | CpuFeature::Ssse3) << QByteArray("SSE2")
                           << QByteArray("four stores") << QByteArray("16-byte shuffles");
    // AVX alone gains nothing over the SSSE3 row.
    QTest::newRow("AVX without AVX2")
        << sandyBridge << QByteArray("SSE2") << QByteArray("four stores")
        << QByteArray("16-byte shuffles");
    // Only the kernel has a separate path for a missing FMA; the other two choices are the same as
    // with it.
    QTest::newRow("AVX2 without FMA")
        << (sandyBridge | CpuFeature::Avx2) << QByteArray("AVX2 without FMA")
        << QByteArray("AVX2 shuffles") << QByteArray("32-byte shuffles");
    QTest::newRow("FMA without AVX2")
        << (sandyBridge | CpuFeature::Fma) << QByteArray("SSE2") << QByteArray("four stores")
        << QByteArray("16-byte shuffles");
    QTest::newRow("AVX2 and FMA") << haswell << QByteArray("AVX2") << QByteArray("AVX2 shuffles")
                                  << QByteArray("32-byte shuffles");
    // The routines part here: AVX-512F alone is enough for the palette's permutes, while the
    // kernel stays on AVX2 until DQ is there too.
    QTest::newRow("AVX-512F without DQ")
        << (haswell | CpuFeature::Avx512f) << QByteArray("AVX2") << QByteArray("AVX-512 permutes")
        << QByteArray("32-byte shuffles");
    QTest::newRow("Zen 5 with AVX-512")
        << (skylakeX | CpuFeature::AmdFamily1Ah) << QByteArray("AVX-512 for Zen 5")
        << QByteArray("AVX-512 permutes") << QByteArray("32-byte shuffles");
    // The family by itself must not select the Zen 5 kernel: without the AVX-512 features the
    // choice is the same as for plain AVX2 and FMA.
    QTest::newRow("Zen 5 with AVX-512 hidden")
        << (haswell | CpuFeature::AmdFamily1Ah) << QByteArray("AVX2") << QByteArray("AVX2 shuffles")
        << QByteArray("32-byte shuffles");
    QTest::newRow("AVX-512") << skylakeX << QByteArray("AVX-512") << QByteArray("AVX-512 permutes")
                             << QByteArray("32-byte shuffles");
#else
    QSKIP("the paths of this build's architecture have no expected choice here");
#endif
}

void TestPathChoice::eachRoutineTakesThePathTheCpuRuns()
{
    QFETCH(CpuFeatures, present);
    QFETCH(QByteArray, kernel);
    QFETCH(QByteArray, palette);
    QFETCH(QByteArray, reversal);
    // QCOMPARE leaves the test at the first mismatch, so a wrong kernel hides the two results
    // below it.
    QCOMPARE(QByteArray(PathChoice::chosen(EscapeKernel::builtPaths(), present).name), kernel);
    QCOMPARE(QByteArray(PathChoice::chosen(PaletteLookup::builtPaths(), present).name), palette);
    QCOMPARE(QByteArray(PathChoice::chosen(ByteReversal::builtPaths(), present).name), reversal);
}

// Each feature as detected against the kernel's own list of the CPU's flags.
void TestPathChoice::detectionAgreesWithTheKernel()
{
    QFile cpuinfo("/proc/cpuinfo");
    QVERIFY(cpuinfo.open(QIODevice::ReadOnly));
    QList<QByteArray> flags;
    QByteArray vendor, family;
    // The file repeats its block for each logical CPU; the isEmpty() tests keep the first value
    // found of each field.
    for (const QByteArray &line : cpuinfo.readAll().split('\n')) {
        // Takes what follows the colon and trims it: a line "cpu family", tab, ": 26" gives "26".
        const QByteArray value = line.mid(line.indexOf(':') + 1).simplified();
        if (line.startsWith("flags") && flags.isEmpty())
            flags = value.split(' ');
        else if (line.startsWith("vendor_id") && vendor.isEmpty())
            vendor = value;
        else if (line.startsWith("cpu family") && family.isEmpty())
            family = value;
    }
#if !defined(__x86_64__) && !defined(__i386__)
    // On other architectures no feature may be detected at all.
    QVERIFY(CpuFeatures::detected() == CpuFeatures());
    return;
#endif
    QVERIFY(!flags.isEmpty());
    for (const CpuFeatureName &entry : cpuFeatureNames) {
        // The family is no flag, so it is worked out from vendor and family number, 1A in
        // hexadecimal being 26. Other names must be spelt as the kernel spells its flags, and
        // match whole entries: "avx2" in the list does not count as "avx".
        const bool reported = entry.feature == CpuFeature::AmdFamily1Ah
            ? vendor == "AuthenticAMD" && family == "26"
            : flags.contains(entry.name);
        // Equality checks both directions: a feature missed and a feature wrongly claimed both
        // fail, with its name as the message.
        QVERIFY2(CpuFeatures::detected().contains(entry.feature) == reported, entry.name);
    }
}

QTEST_APPLESS_MAIN(TestPathChoice)
#include "tst_pathchoice.moc"
