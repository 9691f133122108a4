#include "escapekernel.h"
#include "layercases.h"

#include <QFile>
#include <QTest>

// Each instruction set's layer against the portable layer of as many lanes and the same
// arithmetic, operation by operation, bit for bit. The AVX-512 layer is the one that matters
// most: its kernel is otherwise the portable 8-lane path, which every machine checks against
// MPFR. The other pairs run wherever the build runs, and show that the comparison has teeth.
class TestVectorLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layerMatchesThePortableOne_data();
    void layerMatchesThePortableOne();
    void pathsRunWhereTheCpuHasTheirFeatures();

private:
    LayerCases m_cases;
};

Q_DECLARE_METATYPE(EvaluateLayer)

namespace {

bool isNan(std::uint64_t bits)
{
    return (bits & 0x7fffffffffffffffull) > 0x7ff0000000000000ull;
}

// Which NaN an operation gives when an operand is NaN, or where it makes one, is up to the
// compiler's order of operands; no NaN reaches a count, so any NaN matches any other. Every other
// result must match to the bit.
template<typename Value>
int firstDifference(const std::vector<Value> &left, const std::vector<Value> &right,
                    bool anyNanMatches = false)
{
    if (left.size() != right.size())
        return 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (left[i] != right[i] && !(anyNanMatches && isNan(left[i]) && isNan(right[i])))
            return int(i);
    return -1;
}

bool cpuHas(const char *features)
{
    return EscapeKernel::cpuRuns({ "", features, 0, nullptr });
}

} // namespace

void TestVectorLayers::initTestCase()
{
    m_cases = makeLayerCases();
    qInfo("%zu operand triples", m_cases.a.size());
}

void TestVectorLayers::layerMatchesThePortableOne_data()
{
    QTest::addColumn<EvaluateLayer>("layer");
    QTest::addColumn<EvaluateLayer>("portable");
    QTest::addColumn<QByteArray>("features");
    QTest::newRow("AVX-512 against portable 8 lanes, fused")
        << &evaluateAvx512 << &evaluatePortable8Fused << QByteArray("avx2,fma,avx512f,avx512dq");
    QTest::newRow("AVX2 against portable 4 lanes, fused")
        << &evaluateAvx2 << &evaluatePortable4Fused << QByteArray("avx2,fma");
    QTest::newRow("AVX2 without FMA against portable 4 lanes")
        << &evaluateAvx2WithoutFma << &evaluatePortable4 << QByteArray("avx2");
    QTest::newRow("SSE2 against portable 2 lanes")
        << &evaluateSse2 << &evaluatePortable2 << QByteArray("sse2");
}

void TestVectorLayers::layerMatchesThePortableOne()
{
    QFETCH(EvaluateLayer, layer);
    QFETCH(EvaluateLayer, portable);
    QFETCH(QByteArray, features);
    if (!cpuHas(features.constData()))
        QSKIP("this CPU lacks some of " + features
              + ": only a CPU that has them can show that the layer agrees");
    const LayerResults expected = portable(m_cases);
    const LayerResults actual = layer(m_cases);
    const auto check = [&](const char *operation, int difference) {
        if (difference >= 0)
            qWarning("%s differs first at lane %d", operation, difference);
        return difference < 0;
    };
    // Every operation is checked before the verdict, so that one run names all that differ.
    bool same
        = check("multiplyAdd", firstDifference(actual.multiplyAdd, expected.multiplyAdd, true));
    same &= check("negatedMultiplyAdd",
                  firstDifference(actual.negatedMultiplyAdd, expected.negatedMultiplyAdd, true));
    same &= check("minimum", firstDifference(actual.minimum, expected.minimum));
    same &= check("absolute", firstDifference(actual.absolute, expected.absolute));
    same &= check("signBits", firstDifference(actual.signBits, expected.signBits));
    same &= check("lessOrEqualBits",
                  firstDifference(actual.lessOrEqualBits, expected.lessOrEqualBits));
    same &= check("loadPadded", firstDifference(actual.loadPadded, expected.loadPadded));
    QVERIFY(same);
}

// The CPU's own list of features, from the kernel, against the names each path asks for: a
// misspelt or unknown name would leave its path unused on every CPU, with no other test failing.
void TestVectorLayers::pathsRunWhereTheCpuHasTheirFeatures()
{
    QFile cpuinfo("/proc/cpuinfo");
    QVERIFY(cpuinfo.open(QIODevice::ReadOnly));
    QList<QByteArray> flags;
    for (const QByteArray &line : cpuinfo.readAll().split('\n'))
        if (line.startsWith("flags")) {
            flags = line.mid(line.indexOf(':') + 1).simplified().split(' ');
            break;
        }
    QVERIFY(!flags.isEmpty());
    for (const EscapeKernel::Path *path : EscapeKernel::builtPaths()) {
        bool listed = true;
        for (const QByteArray &feature : QByteArray(path->features).split(','))
            listed &= feature.isEmpty() || flags.contains(feature);
        QVERIFY2(EscapeKernel::cpuRuns(*path) == listed, path->name);
    }
}

QTEST_APPLESS_MAIN(TestVectorLayers)
#include "tst_vectorlayers.moc"
