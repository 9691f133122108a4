/*
 * Polls a page condition through evaluate, pausing 20 ms between tries, until it holds, time runs
 * out or the browser process ends.
 */
#include "pagedriver.h"

#include <QElapsedTimer>
#include <QTest>

bool PageDriver::waitFor(const QString &expression, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    // Tries once even when milliseconds is 0.
    do {
        if (evaluate(expression).toBool())
            return true;
        if (m_browserProcess && m_browserProcess->hasEnded()) {
            qWarning("stopped waiting: %s", qPrintable(m_browserProcess->ending()));
            return false;
        }
        QTest::qWait(20);
    } while (waited.elapsed() < milliseconds);
    return false;
}
