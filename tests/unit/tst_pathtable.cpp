#include "escapekernel.h"
#include "pathtable.h"

#include <QTest>

// Which path draws: the table of paths against the build's list, and the dispatch on this CPU.
class TestPathTable : public QObject
{
    Q_OBJECT

private slots:
    void tableFollowsTheBuildAndTheFastestDraws();
};

void TestPathTable::tableFollowsTheBuildAndTheFastestDraws()
{
    qInfo("the picture is drawn with %s", EscapeKernel::fastestPath().name);
    const std::vector<std::string> failures = PathTable::failures(JULIA_KERNEL_PATHS);
    for (const std::string &failure : failures)
        qWarning("%s", failure.c_str());
    QVERIFY(failures.empty());
}

QTEST_APPLESS_MAIN(TestPathTable)
#include "tst_pathtable.moc"
