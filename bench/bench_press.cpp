// How long a press takes: the literal scalar drawing against the fast one, both through the
// paint area's real canvas, and the escape counts alone. Ends with the speedup of the press.
#include "Unit1.h"
#include "benchtools.h"
#include "escapegrid.h"
#include "escapekernel.h"
#include "escapetime.h"
#include "juliadrawing.h"
#include "qtnative.h"
#include "tapplication.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using QtNative::widget;

using VisibleGrid::dxFirst, VisibleGrid::dyFirst;
constexpr int visibleWidth = VisibleGrid::width, visibleHeight = VisibleGrid::height;

// Both windows live in main(), inside the application object's lifetime.
TForm1 *storedForm = nullptr;
TForm1 *hugeForm = nullptr; // a client far larger than any screen

void pressLiteral(benchmark::State &state)
{
    TForm1 &form = *storedForm;
    for (auto _ : state)
        JuliaDrawing::drawLiteral(form.PaintBox1->Canvas());
}

void pressFast(benchmark::State &state)
{
    TForm1 &form = *storedForm;
    for (auto _ : state)
        form.Button1Click(form.Button1);
}

// A press drawn through one vector path, whichever the CPU would pick.
void pressThroughPath(benchmark::State &state, const EscapeKernel::Path *path)
{
    TForm1 &form = *storedForm;
    for (auto _ : state)
        JuliaDrawing::draw(form.PaintBox1->Canvas(), *path);
}

void pressHugeClient(benchmark::State &state)
{
    TForm1 &form = *hugeForm;
    for (auto _ : state)
        form.Button1Click(form.Button1);
}

void countsLiteral(benchmark::State &state)
{
    std::vector<std::uint8_t> counts(std::size_t(visibleWidth) * visibleHeight);
    for (auto _ : state) {
        for (int row = 0; row < visibleHeight; ++row)
            for (int column = 0; column < visibleWidth; ++column)
                counts[std::size_t(row) * visibleWidth + column]
                    = std::uint8_t(EscapeTime::escapeCount(dxFirst + column, dyFirst + row));
        benchmark::DoNotOptimize(counts.data());
    }
}

long long visibleIterations()
{
    long long iterations = 0;
    for (int row = 0; row < visibleHeight; ++row)
        for (int column = 0; column < visibleWidth; ++column)
            iterations += EscapeTime::escapeCount(dxFirst + column, dyFirst + row);
    return iterations;
}

void countsFast(benchmark::State &state, const EscapeKernel::Path *path)
{
    EscapeGrid grid;
    for (auto _ : state) {
        grid.compute(*path, dxFirst, dyFirst, visibleWidth, visibleHeight);
        benchmark::DoNotOptimize(grid.row(0));
    }
    static const long long iterations = visibleIterations();
    // The iterations the literal arithmetic makes for the visible grid, per second of this run.
    state.counters["iterations/s"]
        = benchmark::Counter(double(iterations) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["uncertain"] = grid.uncertainPoints();
}

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory before and after a thousand presses, each followed by its repaint, and the
// peak of the whole run: a press allocates nothing that outlives it.
void reportMemory(TForm1 &form)
{
    for (int press = 0; press < 10; ++press) { // let caches and pools settle first
        form.Button1Click(form.Button1);
        QApplication::processEvents();
    }
    const long before = residentKiB();
    for (int press = 0; press < 1000; ++press) {
        form.Button1Click(form.Button1);
        QApplication::processEvents();
    }
    const long after = residentKiB();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("memory: peak resident %.1f MiB; resident %ld KiB before 1000 presses, %ld KiB "
                "after (%+ld KiB)\n",
                usage.ru_maxrss / 1024.0, before, after, after - before);
}

// The literal press and the press through each path close together, and the median of their
// ratios: the machines this runs on change speed for minutes at a time, which a ratio of two
// medians taken minutes apart does not cancel, and a pair does. The fast press of a pair is the
// median of a few after one that is not timed: the first press after the literal one finds
// caches and predictors full of the literal one's code, as no press in the loops above does.
void reportPairedSpeedups(TForm1 &form)
{
    constexpr int pairs = 21, fastPresses = 5;
    TCanvas &canvas = form.PaintBox1->Canvas();
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths()) {
        const auto fastPress = [&] {
            JuliaDrawing::draw(canvas, path);
            std::vector<double> times;
            for (int press = 0; press < fastPresses; ++press)
                times.push_back(millisecondsOf([&] { JuliaDrawing::draw(canvas, path); }));
            return median(times);
        };
        std::vector<double> ratios;
        for (int pair = 0; pair < pairs; ++pair) {
            const double literal = millisecondsOf([&] { JuliaDrawing::drawLiteral(canvas); });
            ratios.push_back(literal / fastPress());
        }
        std::printf("press speedup over the literal reference, %s, paired: %.1fx (median of %d "
                    "pairs)\n",
                    path.name, median(ratios), pairs);
    }
}

// Keeps each run's median, for the closing line.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
};

std::vector<benchmark::internal::Benchmark *> registeredBenchmarks;

template<typename... Arguments>
benchmark::internal::Benchmark *registerBenchmark(Arguments &&...arguments)
{
    registeredBenchmarks.push_back(
        benchmark::RegisterBenchmark(std::forward<Arguments>(arguments)...));
    return registeredBenchmarks.back();
}

// The counts of the core built for 32-bit x86 (bench_counts), against this run's literal press:
// its own exact code is the portable integer one, so a ratio against that would flatter.
void reportI686Counts(const QString &program, double literalPress)
{
    QProcess counts;
    counts.start(program, {});
    if (!counts.waitForFinished(120000) || counts.exitCode() != 0) {
        std::printf("i686: %s did not run\n", qPrintable(program));
        return;
    }
    for (const QByteArray &line : counts.readAllStandardOutput().split('\n')) {
        const qsizetype runsAt = line.lastIndexOf(' ');
        const qsizetype millisecondsAt = line.lastIndexOf(' ', runsAt - 1);
        if (millisecondsAt <= 0)
            continue;
        const double milliseconds
            = line.mid(millisecondsAt + 1, runsAt - millisecondsAt - 1).toDouble();
        std::printf(
            "i686 %s: %.2f ms (median of %s runs), %.1fx faster than the x86-64 literal press\n",
            line.left(millisecondsAt).constData(), milliseconds, line.mid(runsAt + 1).constData(),
            literalPress / milliseconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    Application->initialize();
    TForm1 stored;
    stored.show();
    if (!QTest::qWaitForWindowExposed(&widget(stored)))
        return 1;
    storedForm = &stored;
    // Never shown, so nothing allocates a backing store for it; a platform window to draw through.
    TForm1 huge;
    widget(huge).resize(32767, 32767);
    widget(huge).winId();
    hugeForm = &huge;

    registerBenchmark("press/literal", pressLiteral)->Unit(benchmark::kMillisecond);
    registerBenchmark("press/fast", pressFast)->Unit(benchmark::kMillisecond);
    registerBenchmark("press/fast/client 32767x32767", pressHugeClient)
        ->Unit(benchmark::kMillisecond);
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths())
        registerBenchmark((std::string("press/path/") + path.name).c_str(), pressThroughPath, &path)
            ->Unit(benchmark::kMillisecond);
    registerBenchmark("counts/literal", countsLiteral)->Unit(benchmark::kMillisecond);
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths())
        registerBenchmark((std::string("counts/fast/") + path.name).c_str(), countsFast, &path)
            ->Unit(benchmark::kMillisecond);

    // The shared machines this runs on are noisy: the fastest run shows what the code can do.
    for (benchmark::internal::Benchmark *registered : registeredBenchmarks)
        registered->ComputeStatistics("min", [](const std::vector<double> &values) {
            return *std::min_element(values.begin(), values.end());
        });

    std::vector<char *> arguments;
    QString i686Counts;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--i686-counts="))
            i686Counts = QString::fromLocal8Bit(argument.mid(14));
        else
            arguments.push_back(argv[i]);
    }
    // Repetitions of the different benchmarks interleaved at random, so that the ratio of two
    // medians compares runs made under the same conditions while the machine's speed drifts.
    std::string repetitions = "--benchmark_repetitions=9";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1,
                     { aggregates.data(), repetitions.data(), interleaving.data() });
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto literal = reporter.medians.find("press/literal");
    const auto fast = reporter.medians.find("press/fast");
    if (literal != reporter.medians.end() && fast != reporter.medians.end() && fast->second > 0)
        std::printf("press speedup over the literal reference: %.1fx\n",
                    literal->second / fast->second);
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths()) {
        const auto press = reporter.medians.find(std::string("press/path/") + path.name);
        if (literal != reporter.medians.end() && press != reporter.medians.end()
            && press->second > 0)
            std::printf("press speedup over the literal reference, %s: %.1fx\n", path.name,
                        literal->second / press->second);
    }
    reportPairedSpeedups(stored);
    std::fflush(stdout);
    if (!i686Counts.isEmpty() && literal != reporter.medians.end())
        reportI686Counts(i686Counts, literal->second);
    std::fflush(stdout);
    reportMemory(stored);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
