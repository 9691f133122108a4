/*
 * Runs a child as the leader of its own process group, so that one signal to the negated group id
 * reaches whatever it started there. The id is recorded at start and cleared by stop(). No event
 * loop is needed: waitFor() polls hasEnded(), which also collects forwarded output, and ending()
 * turns the exit state and that output into a message.
 */
#include "guardedprocess.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Whether any process of the group is left (a zombie counts until it is reaped).
bool groupExists(qint64 group)
{
    // Signal 0 only probes. Group 0 must not get through: kill(0, ...) addresses the caller's own
    // group.
    return group > 0 && ::kill(-pid_t(group), 0) == 0;
}

bool waitForGroupToEnd(qint64 group, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (groupExists(group)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

constexpr qsizetype keptOutput = 2000; // bytes of the last output a report quotes

} // namespace

GuardedProcess::GuardedProcess()
{
    // Taken before the fork, as the modifier runs in the child, where getpid() would give the
    // child's own id.
    const pid_t test = getpid();
    setChildProcessModifier([test] {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != test) // the test died before the line above
            _exit(127);
    });
    // setpgid(0, 0) made the child's pid its group id; it is stored because processId() is 0 once
    // the process has ended.
    connect(this, &QProcess::started, this, [this] { m_group = processId(); });
    connect(this, &QProcess::readyReadStandardOutput, this, [this] {
        if (m_forwarding)
            keepOutput();
    });
}

GuardedProcess::~GuardedProcess()
{
    stop();
}

void GuardedProcess::stop()
{
    if (m_group == 0)
        return;
    if (state() != NotRunning || groupExists(m_group)) {
        ::kill(-pid_t(m_group), SIGTERM);
        // Reaps the leader first: left a zombie, it would keep the group in existence and use up
        // the wait below.
        waitForFinished(3000);
        if (!waitForGroupToEnd(m_group, 2000)) {
            ::kill(-pid_t(m_group), SIGKILL);
            waitForFinished(3000);
            waitForGroupToEnd(m_group, 3000);
        }
    }
    m_group = 0;
}

void GuardedProcess::forwardOutput()
{
    m_forwarding = true;
    setProcessChannelMode(QProcess::MergedChannels);
}

void GuardedProcess::keepOutput()
{
    const QByteArray said = readAllStandardOutput();
    if (said.isEmpty())
        return;
    std::fwrite(said.constData(), 1, std::size_t(said.size()), stderr);
    std::fflush(stderr);
    // With 1990 bytes kept and 50 new, the oldest 40 are dropped.
    m_lastOutput = (m_lastOutput + said).right(keptOutput);
}

bool GuardedProcess::hasEnded()
{
    if (m_group == 0 && state() == NotRunning)
        return false; // never started
    // Reads what is waiting and reaps the process if it has gone, without an event loop.
    if (state() != NotRunning)
        waitForFinished(0);
    // Picks up output that arrived just before the end, so that ending() can quote it.
    if (m_forwarding)
        keepOutput();
    return state() == NotRunning;
}

QString GuardedProcess::ending() const
{
    QString how = program();
    if (error() == QProcess::FailedToStart)
        how += QStringLiteral(" did not start: ") + errorString();
    else if (exitStatus() == QProcess::CrashExit) // Qt gives the signal as the exit code then
        how += QStringLiteral(" was killed by signal %1 (%2)")
                   .arg(exitCode())
                   .arg(QString::fromLocal8Bit(strsignal(exitCode())));
    else
        how += QStringLiteral(" exited with status %1").arg(exitCode());
    if (m_forwarding)
        how += m_lastOutput.isEmpty()
            ? QStringLiteral(", saying nothing")
            : QStringLiteral("; its last output:\n") + QString::fromLocal8Bit(m_lastOutput);
    return how;
}

bool waitFor(const std::function<bool()> &check, int timeoutMs,
             const std::vector<GuardedProcess *> &watched)
{
    QDeadlineTimer deadline(timeoutMs);
    // The check comes first, so it runs even with a timeout of 0, and success wins over a process
    // that has just ended.
    while (!check()) {
        for (GuardedProcess *process : watched) {
            if (process->hasEnded()) {
                qWarning("stopped waiting: %s", qPrintable(process->ending()));
                return false;
            }
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
