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

bool cpuHas(const char *features)
{
    return EscapeKernel::cpuRuns({ "", features, 0, nullptr, nullptr });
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
    for (const LayerPair &pair : layerPairs())
        QTest::newRow(pair.name) << pair.layer << pair.portable << QByteArray(pair.features);
}

void TestVectorLayers::layerMatchesThePortableOne()
{
    QFETCH(EvaluateLayer, layer);
    QFETCH(EvaluateLayer, portable);
    QFETCH(QByteArray, features);
    if (!cpuHas(features.constData()))
        QSKIP("this CPU lacks some of " + features
              + ": only a CPU that has them can show that the layer agrees");
    // Every operation is compared before the verdict, so that one run names all that differ.
    const std::vector<std::string> differences
        = layerDifferences(layer(m_cases), portable(m_cases));
    for (const std::string &difference : differences)
        qWarning("%s", difference.c_str());
    QVERIFY(differences.empty());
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
