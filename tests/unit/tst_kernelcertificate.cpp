#include "certificatepoints.h"
#include "certificaterows.h"
#include "escapekernel.h"

#include <QTest>

// The vector kernel's certificate against its derivation, not only against the picture, at start
// points crafted near its margins (certificatepoints.h): on every path this CPU runs, alone in
// its vector and at every lane position beside neighbours that run on and overflow.
class TestKernelCertificate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPathFollowsTheDerivation_data();
    void everyPathFollowsTheDerivation();

private:
    std::vector<CertificatePoints::Point> m_points;
};

Q_DECLARE_METATYPE(CertificatePoints::Point)

void TestKernelCertificate::initTestCase()
{
    m_points = CertificatePoints::crafted();
    QVERIFY2(!m_points.empty(), "a crafted start point was not found on the line im = 0.5");
}

void TestKernelCertificate::everyPathFollowsTheDerivation_data()
{
    QTest::addColumn<CertificatePoints::Point>("point");
    for (const CertificatePoints::Point &point : m_points)
        QTest::newRow(point.name.constData()) << point;
}

void TestKernelCertificate::everyPathFollowsTheDerivation()
{
    QFETCH(CertificatePoints::Point, point);
    QVERIFY2(point.judgeable(), "too close to the margin to judge");
    int checked = 0;
    for (const EscapeKernel::Path *path : EscapeKernel::builtPaths()) {
        if (!EscapeKernel::cpuRuns(*path))
            continue;
        const int count = CertificateRows::alone(*path, point.re, point.im);
        const QByteArray what = QByteArray(path->name) + ": test "
            + QByteArray::number(point.closestTest) + " at "
            + QByteArray::number(point.closestRatio, 'f', 3) + " margins";
        if (point.mustBeUncertain())
            QVERIFY2(count == EscapeKernel::uncertain, what + " was counted");
        else
            QVERIFY2(count == point.count, what + " was not counted, or not right");
        const std::vector<std::string> failures
            = CertificateRows::failuresBesideNeighbours(*path, point.re, point.im);
        for (const std::string &failure : failures)
            qWarning("%s", failure.c_str());
        QVERIFY2(failures.empty(), what + ": a neighbour changed a verdict");
        ++checked;
    }
    QVERIFY(checked > 0);
}

QTEST_APPLESS_MAIN(TestKernelCertificate)
#include "tst_kernelcertificate.moc"
