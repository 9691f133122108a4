#pragma once

#include <QProcess>

// A process a test starts (an X server, a compositor, the program under test) that cannot
// outlive the test. It runs in a process group of its own, which the destructor ends, SIGTERM
// first and SIGKILL after a grace period, so that a failed check, an exception or an early
// return leaves nothing behind; whatever that process started in its group ends with it. If the
// test process itself dies, the kernel kills the group's leader; guardedrun ends the rest.
class GuardedProcess : public QProcess
{
public:
    GuardedProcess();
    ~GuardedProcess() override;

    // Ends the process and its group now; returns once they are gone, or the grace has run out.
    void stop();

private:
    qint64 m_group = 0;
};
