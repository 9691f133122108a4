#include "growthcheck.h"
#include "stepprobetable.h"

#include <QTest>

// The terms of the kernel's bound on how far its orbit may be from the exact code's, on every
// path this CPU runs. The margin of certainty, the error of a step and the least distance are
// held to the derivation by the crafted start points (tst_kernelcertificate); the terms of the
// growth g leave too small a trace in any whole orbit for a start point to show, so g itself is
// held to the inequality it stands for, through one step of each path's own kernel.
class TestCertificateTerms : public QObject
{
    Q_OBJECT

private slots:
    void growthExceedsTwiceTheModulus();
};

void TestCertificateTerms::growthExceedsTwiceTheModulus()
{
    int checked = 0;
    std::vector<std::string> failures;
    for (const StepProbe *probe : stepProbeTable) {
        if (!CpuFeatures::detected().contains(probe->needs))
            continue;
        for (const std::string &failure : GrowthCheck::shortfalls(*probe))
            failures.push_back(failure);
        ++checked;
    }
    for (const std::string &failure : failures)
        qWarning("%s", failure.c_str());
    QVERIFY(failures.empty());
    QVERIFY(checked > 0);
}

QTEST_APPLESS_MAIN(TestCertificateTerms)
#include "tst_certificateterms.moc"
