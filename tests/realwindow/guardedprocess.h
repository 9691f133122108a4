#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <functional>
#include <vector>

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

    // Passes the process's output, both channels, on to the test's standard error as it comes,
    // and keeps its last lines for ending(). Call before start().
    void forwardOutput();

    // Whether the process was started and has ended, looked at now, with or without an event
    // loop running.
    bool hasEnded();
    // How it ended: its exit code or the signal that ended it, and its last output if forwarded.
    QString ending() const;

private:
    void keepOutput();

    qint64 m_group = 0;
    bool m_forwarding = false;
    QByteArray m_lastOutput;
};

// Polls check until it holds, or timeoutMs have passed, or one of watched has ended: a wait for
// a program stops as soon as the program is gone, and says how it ended.
bool waitFor(const std::function<bool()> &check, int timeoutMs,
             const std::vector<GuardedProcess *> &watched);
