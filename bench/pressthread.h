#pragma once

// Which thread of an engine runs a page's presses, and holding it and the bench to one CPU, so
// that a web press and the native press beside it run on the same core. This machine's cores
// differ in speed from minute to minute, by up to 1.8 times, as other work comes and goes on the
// host; a pair run on two cores measures the cores as much as the presses.

#include <sys/types.h>

#include <map>

namespace PressThread {

// The run time so far, in milliseconds, of every thread of every process started from this one,
// directly or not, by thread id.
std::map<pid_t, double> descendantRunTimes();

// The thread with the most run time, or 0 if none ran.
pid_t busiest(const std::map<pid_t, double> &runTimes);

// Holds a thread, or with 0 the calling one, to the one CPU; false if the system refuses.
bool holdToCpu(pid_t thread, int cpu);

} // namespace PressThread
