#include "pressthread.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sched.h>
#include <unistd.h>

#include <vector>

namespace PressThread {

namespace {

// Field `index` (1-based, as proc(5) numbers them) of a /proc stat line; the command name, the
// second field, may hold spaces and parentheses, so counting starts after its last ')'.
QByteArray statField(const QByteArray &stat, int index)
{
    const int end = stat.lastIndexOf(')');
    if (end < 0 || index < 3)
        return {};
    const QList<QByteArray> rest = stat.mid(end + 2).split(' ');
    return index - 3 < rest.size() ? rest[index - 3] : QByteArray();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A thread's run time: the scheduler's own sum in milliseconds where the kernel keeps it, else
// user and system time in clock ticks.
double runTime(const QString &task)
{
    static const QRegularExpression sum(QStringLiteral("se\\.sum_exec_runtime\\s*:\\s*([0-9.]+)"));
    const QRegularExpressionMatch match = sum.match(QString::fromLatin1(readAll(task + "/sched")));
    if (match.hasMatch())
        return match.captured(1).toDouble();
    const QByteArray stat = readAll(task + "/stat");
    const double ticks = statField(stat, 14).toDouble() + statField(stat, 15).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

std::map<pid_t, double> descendantRunTimes()
{
    std::multimap<pid_t, pid_t> children;
    const QStringList processes
        = QDir(QStringLiteral("/proc")).entryList({ QStringLiteral("[0-9]*") }, QDir::Dirs);
    for (const QString &process : processes) {
        const QByteArray parent = statField(readAll("/proc/" + process + "/stat"), 4);
        if (!parent.isEmpty())
            children.emplace(pid_t(parent.toInt()), pid_t(process.toInt()));
    }
    std::map<pid_t, double> times;
    std::vector<pid_t> pending;
    for (auto [child, end] = children.equal_range(getpid()); child != end; ++child)
        pending.push_back(child->second);
    while (!pending.empty()) {
        const pid_t process = pending.back();
        pending.pop_back();
        const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            times[pid_t(task.toInt())] = runTime(tasks + '/' + task);
        for (auto [child, end] = children.equal_range(process); child != end; ++child)
            pending.push_back(child->second);
    }
    return times;
}

pid_t busiest(const std::map<pid_t, double> &runTimes)
{
    pid_t found = 0;
    double most = 0;
    for (const auto &[thread, time] : runTimes) {
        if (time > most) {
            most = time;
            found = thread;
        }
    }
    return found;
}

bool holdToCpu(pid_t thread, int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(thread, sizeof set, &set) == 0;
}

} // namespace PressThread
