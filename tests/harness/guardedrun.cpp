// Runs one test for CTest and makes sure it leaves nothing behind.
//
//   guardedrun [--wineserver WINESERVER] -- COMMAND [ARGUMENT...]
//
// The test runs in a process group of its own, under this process as the subreaper of
// everything it starts: whatever it leaves running, even a daemon that detached itself, comes
// back to us once its parent is gone. When the test has ended, for whatever reason, the
// wineserver of its WINEPREFIX is stopped (with --wineserver), then anything still running is
// given a moment to end by itself, and is then ended; it is named, and the run fails. A test that
// exits with a non-zero status or is killed fails too, with a line CTest's FAIL_REGULAR_EXPRESSION
// matches, so that the verdict never rests on an exit status alone, nor on the output alone.
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char *failure = "guardedrun: FAILED: ";

volatile sig_atomic_t testGroup = 0;

// Ctrl-C or a kill of ours reaches the test too; the clean-up still runs.
void forwardSignal(int signal)
{
    if (testGroup > 0)
        kill(-pid_t(testGroup), signal);
}

struct ProcessEntry
{
    pid_t parent = 0;
    std::string name;
};

// Every process of the system, with its parent and name, from /proc.
std::map<pid_t, ProcessEntry> processTable()
{
    std::map<pid_t, ProcessEntry> table;
    DIR *proc = opendir("/proc");
    if (!proc)
        return table;
    while (const dirent *entry = readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses itself.
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (state == 'Z' || state == 'X')
            continue; // gone already, waiting only to be reaped
        table[pid_t(pid)] = { pid_t(parent), line.substr(open + 1, close - open - 1) };
    }
    closedir(proc);
    return table;
}

// Our living descendants, each with its name.
std::vector<std::pair<pid_t, std::string>> descendants()
{
    const auto table = processTable();
    std::vector<std::pair<pid_t, std::string>> found;
    std::vector<pid_t> parents { getpid() };
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const auto &[pid, entry] : table) {
            if (entry.parent == parent) {
                found.emplace_back(pid, entry.name);
                parents.push_back(pid);
            }
        }
    }
    return found;
}

void reapAll()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0) { }
}

// Waits up to the given time for every descendant to end, reaping them as they do.
bool waitForNoDescendants(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        reapAll();
        if (descendants().empty())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

void signalAll(int signal)
{
    for (const auto &[pid, name] : descendants())
        kill(pid, signal);
}

// The test's exit status; a test that was killed is reported here and counts as status 128 + N.
int run(const char *program, char *const *arguments)
{
    const pid_t test = fork();
    if (test < 0) {
        std::printf("%scannot fork: %s\n", failure, std::strerror(errno));
        return 1;
    }
    if (test == 0) {
        setpgid(0, 0);
        execvp(program, arguments);
        std::printf("%scannot run %s: %s\n", failure, program, std::strerror(errno));
        std::fflush(stdout);
        _exit(127);
    }
    setpgid(test, test); // as well, so that no signal can come before the child's own call
    testGroup = test;

    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended == test)
            break;
        if (ended < 0 && errno == ECHILD) {
            std::printf("%slost track of %s\n", failure, program);
            return 1;
        }
    }
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) != 0)
            std::printf("%s%s exited with status %d\n", failure, program, WEXITSTATUS(status));
        return WEXITSTATUS(status);
    }
    std::printf("%s%s was killed by signal %d (%s)\n", failure, program, WTERMSIG(status),
                strsignal(WTERMSIG(status)));
    return 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char **argv)
{
    const char *wineserver = nullptr;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--wineserver") == 0) {
        wineserver = argv[first + 1];
        first += 2;
    }
    if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
        std::fprintf(stderr, "usage: %s [--wineserver WINESERVER] -- COMMAND [ARGUMENT...]\n",
                     argv[0]);
        return 2;
    }
    char **command = argv + first + 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::printf("%scannot become a subreaper: %s\n", failure, std::strerror(errno));
        return 1;
    }
    struct sigaction forward = {};
    forward.sa_handler = forwardSignal;
    for (int signal : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
        sigaction(signal, &forward, nullptr);

    const int status = run(command[0], command);
    bool failed = status != 0;
    if (wineserver && std::getenv("WINEPREFIX")) {
        const pid_t stopper = fork();
        if (stopper == 0) {
            execlp(wineserver, wineserver, "-k", static_cast<char *>(nullptr));
            _exit(127);
        }
        if (stopper > 0)
            waitpid(stopper, nullptr, 0);
    }
    // An X client whose server has just gone, or a daemon told to stop, needs a moment.
    if (!waitForNoDescendants(3s)) {
        const auto left = descendants();
        std::string names;
        for (const auto &[pid, name] : left)
            names.append(" ").append(std::to_string(pid)).append(" (").append(name).append(")");
        if (!left.empty()) {
            std::printf("%s%s left %zu processes running, now ended:%s\n", failure, command[0],
                        left.size(), names.c_str());
            failed = true;
        }
        signalAll(SIGTERM);
        if (!waitForNoDescendants(2s)) {
            signalAll(SIGKILL);
            waitForNoDescendants(5s);
        }
    }
    reapAll();
    return failed ? (status != 0 ? status : 1) : 0;
}
