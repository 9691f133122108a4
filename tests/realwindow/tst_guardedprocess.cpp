#include "guardedprocess.h"

#include <QTest>

// A wait for a program ends as soon as the program has, and says how it ended; a CTest timeout
// would otherwise be all a test run under a launcher that failed has to show.
class TestGuardedProcess : public QObject
{
    Q_OBJECT

private slots:
    void waitEndsWithItsProgram_data();
    void waitEndsWithItsProgram();
    void waitStillSeesItsCheck();
};

void TestGuardedProcess::waitEndsWithItsProgram_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("ending");
    QTest::newRow("exits") << "echo 'cannot open the file'; exit 3"
                           << "sh exited with status 3; its last output:\ncannot open the file\n";
    QTest::newRow("killed") << "echo 'about to go' >&2; kill -SEGV $$"
                            << "sh was killed by signal 11 (Segmentation fault); its last "
                               "output:\nabout to go\n";
    QTest::newRow("silent") << "exit 0"
                            << "sh exited with status 0, saying nothing";
}

void TestGuardedProcess::waitEndsWithItsProgram()
{
    QFETCH(QString, script);
    QFETCH(QString, ending);
    GuardedProcess program;
    program.forwardOutput();
    program.start(QStringLiteral("sh"), { QStringLiteral("-c"), script });
    QVERIFY(program.waitForStarted());
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("stopped waiting: ") + ending));
    // Far longer than the test's own deadline: only the program's end can stop it in time.
    QVERIFY(!waitFor([] { return false; }, 24 * 3600 * 1000, { &program }));
    QCOMPARE(program.ending(), ending);
}

void TestGuardedProcess::waitStillSeesItsCheck()
{
    GuardedProcess program;
    program.start(QStringLiteral("sleep"), { QStringLiteral("60") });
    QVERIFY(program.waitForStarted());
    int looks = 0;
    QVERIFY(waitFor([&] { return ++looks == 3; }, 60000, { &program }));
    QVERIFY(!program.hasEnded());
}

QTEST_GUILESS_MAIN(TestGuardedProcess)
#include "tst_guardedprocess.moc"
