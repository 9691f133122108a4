#include "layercases.h"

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

private:
    LayerCases m_cases;
};

Q_DECLARE_METATYPE(EvaluateLayer)
Q_DECLARE_METATYPE(CpuFeatures)

void TestVectorLayers::initTestCase()
{
    m_cases = makeLayerCases();
    qInfo("%zu operand triples", m_cases.a.size());
}

void TestVectorLayers::layerMatchesThePortableOne_data()
{
    QTest::addColumn<EvaluateLayer>("layer");
    QTest::addColumn<EvaluateLayer>("portable");
    QTest::addColumn<CpuFeatures>("needs");
    for (const LayerPair &pair : layerPairs())
        QTest::newRow(pair.name) << pair.layer << pair.portable << pair.needs;
}

void TestVectorLayers::layerMatchesThePortableOne()
{
    QFETCH(EvaluateLayer, layer);
    QFETCH(EvaluateLayer, portable);
    QFETCH(CpuFeatures, needs);
    if (!CpuFeatures::detected().contains(needs))
        QSKIP("this CPU lacks some of " + QByteArray::fromStdString(needs.names())
              + ": only a CPU that has them can show that the layer agrees");
    // Every operation is compared before the verdict, so that one run names all that differ.
    const std::vector<std::string> differences
        = layerDifferences(layer(m_cases), portable(m_cases));
    for (const std::string &difference : differences)
        qWarning("%s", difference.c_str());
    QVERIFY(differences.empty());
}

QTEST_APPLESS_MAIN(TestVectorLayers)
#include "tst_vectorlayers.moc"
