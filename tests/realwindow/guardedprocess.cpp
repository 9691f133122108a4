/*
 * Makes the child the leader of a new process group, so its pid is also the group's id and one
 * kill() on the negated pid reaches the whole group.
 */
#include "guardedprocess.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Whether any process of the group is left (a zombie counts until it is reaped).
bool groupExists(qint64 group)
{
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

} // namespace

GuardedProcess::GuardedProcess()
{
    const pid_t test = getpid();
    setChildProcessModifier([test] {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != test) // the test died before the line above
            _exit(127);
    });
    connect(this, &QProcess::started, this, [this] { m_group = processId(); });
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
        // Reaps the leader; as a zombie it would keep groupExists() true.
        waitForFinished(3000);
        if (!waitForGroupToEnd(m_group, 2000)) {
            ::kill(-pid_t(m_group), SIGKILL);
            waitForFinished(3000);
            waitForGroupToEnd(m_group, 3000);
        }
    }
    // A later call, such as the destructor's after an explicit stop(), then returns at once and
    // signals no id that may have been reused.
    m_group = 0;
}
