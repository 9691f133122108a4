// make bench: a press of the web build in each engine the tests drive (Chromium headless,
// Firefox ESR and WebKitGTK on an X server of their own), timed by the page's own
// performance.now() (the page is served cross-origin isolated, so the timer is precise), against
// a native press through the SSE2 path, measured in the same run on the same CPU as the engine's
// thread that runs the page.
#include "benchtools.h"
#include "bidi.h"
#include "devtools.h"
#include "escapekernel.h"
#include "juliadrawing.h"
#include "pressthread.h"
#include "staticserver.h"
#include "storedwindow.h"
#include "surfacecanvas.h"
#include "webdriver.h"
#include "xsession.h"

#include <QCoreApplication>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr int presses = 31;
// Warm-up presses go in rounds of this many, until so many rounds in a row have not beaten the
// fastest round's median by more than the noise (an engine can rest at one tier a while before
// the next); at most so many presses in all.
constexpr int warmUpRound = 5;
constexpr int roundsWithoutGain = 3;
constexpr int mostWarmUps = 150;
constexpr double gain = 0.99;
using StoredWindow::clientHeight;
using StoredWindow::clientWidth;
constexpr int areaWidth = StoredWindow::paintAreaWidth, areaHeight = StoredWindow::paintAreaHeight;

// The stored window's paint area as a block of memory.
class MemoryCanvas : public SurfaceCanvas
{
public:
    int width() const override { return clientWidth; }
    int height() const override { return clientHeight; }
    PixelRect clipRect() const override { return { 0, 0, areaWidth, areaHeight }; }

protected:
    Surface acquireSurface() override { return { m_pixels.data(), areaWidth }; }
    void presentSurface() noexcept override { }

private:
    std::vector<std::uint32_t> m_pixels = std::vector<std::uint32_t>(areaWidth * areaHeight);
};

// The SSE2 path, which every x86-64 CPU has, or null.
const EscapeKernel::Path *sse2Path()
{
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths())
        if (std::string_view(path.name) == "SSE2")
            return &path;
    return nullptr;
}

// The value below which the given share of values lies.
double quantile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::size_t(share * double(values.size() - 1) + 0.5)];
}

// The engine's press and the native one in turn, press by press and on one CPU, so that a change
// in the machine's speed, or in one core's, touches both. The first presses only warm up, until
// the press stops getting faster: an engine compiles the program's hot code in tiers as it
// runs, the last of them only after tens of presses. False if the page could not be driven.
bool compare(const char *engine, PageDriver &browser, const QString &url,
             const EscapeKernel::Path &sse2)
{
    if (!browser.isReady() || !browser.open(url, clientWidth, clientHeight)) {
        std::fprintf(stderr, "bench_web: %s: %s\n", engine, qPrintable(browser.failure()));
        return false;
    }
    if (!browser.evaluate(QStringLiteral("crossOriginIsolated")).toBool())
        std::fprintf(stderr,
                     "bench_web: %s: the page is not cross-origin isolated; its timer is"
                     " coarse\n",
                     engine);
    MemoryCanvas canvas;
    const auto nativePress = [&] {
        JuliaDrawing::draw(canvas, sse2);
        canvas.present();
    };
    const QString webPress = QStringLiteral(
        "(() => { const button = document.getElementById('Button1');"
        " const start = performance.now(); button.click(); return performance.now() - start; })()");
    const QString settle = QStringLiteral(
        "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() =>"
        " setTimeout(() => done(true), 20))))");
    // The run time of the engine's threads over the presses alone, when warming up: the thread
    // that runs the page's presses is the one that ran the longest then, not a compositor that
    // paints each new picture after it.
    std::map<pid_t, double> pressTimes;
    const auto pair = [&](bool warmingUp) {
        const std::map<pid_t, double> before
            = warmingUp ? PressThread::descendantRunTimes() : std::map<pid_t, double> {};
        const double webTime = browser.evaluate(webPress).toDouble();
        if (warmingUp)
            for (const auto &[thread, time] : PressThread::descendantRunTimes())
                if (const auto earlier = before.find(thread); earlier != before.end())
                    pressTimes[thread] += time - earlier->second;
        // The engine's painting and compositing of the new picture out of the way first, so
        // that the native press does not share the CPU with it.
        browser.evaluate(settle);
        return std::pair { webTime, millisecondsOf(nativePress) };
    };
    for (int press = 0; press < 5; ++press)
        pair(true);
    const pid_t pressThread = PressThread::busiest(pressTimes);
    const int cpu = sched_getcpu();
    cpu_set_t ownCpus;
    const bool heldOwn = sched_getaffinity(0, sizeof ownCpus, &ownCpus) == 0;
    const bool held = pressThread != 0 && cpu >= 0 && heldOwn
        && PressThread::holdToCpu(pressThread, cpu) && PressThread::holdToCpu(0, cpu);
    if (!held)
        std::fprintf(stderr, "bench_web: %s: the presses could not be held to one CPU\n", engine);

    int warmUps = 5;
    double fastestRound = 0;
    for (int still = 0; still < roundsWithoutGain && warmUps < mostWarmUps;) {
        std::vector<double> round;
        for (int press = 0; press < warmUpRound; ++press)
            round.push_back(pair(false).first);
        warmUps += warmUpRound;
        const double roundMedian = median(round);
        if (fastestRound == 0 || roundMedian < fastestRound * gain) {
            fastestRound = roundMedian;
            still = 0;
        } else {
            fastestRound = std::min(fastestRound, roundMedian);
            ++still;
        }
    }

    std::vector<double> web, native, ratios;
    for (int press = 0; press < presses; ++press) {
        const auto [webTime, nativeTime] = pair(false);
        web.push_back(webTime);
        native.push_back(nativeTime);
        ratios.push_back(webTime / nativeTime);
    }
    if (heldOwn)
        sched_setaffinity(0, sizeof ownCpus, &ownCpus);
    std::printf("web press (%s): %.2f ms; native SSE2 press: %.2f ms; ratio %.2f (middle half "
                "%.2f-%.2f, of %d pairs after %d warm-up presses)%s\n",
                engine, median(web), median(native), median(ratios), quantile(ratios, 0.25),
                quantile(ratios, 0.75), presses, warmUps, held ? "; both on one CPU" : "");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_web <the web build's static folder>\n");
        return 2;
    }
    StaticServer server(QString::fromLocal8Bit(argv[1]));
    const EscapeKernel::Path *sse2 = sse2Path();
    if (!server.isListening() || !sse2) {
        std::fprintf(stderr, "bench_web: %s\n",
                     sse2 ? "cannot serve the folder" : "this CPU has no SSE2 path");
        return 1;
    }
    const QString url = server.origin() + QStringLiteral("/");
    bool allRan = true;
    {
        DevTools chromium;
        allRan &= compare("Chromium", chromium, url, *sse2);
    }
    XSession session;
    QString error;
    if (!session.start(&error)) {
        std::fprintf(stderr, "bench_web: %s\n", qPrintable(error));
        return 1;
    }
    {
        Bidi firefox(session.displayName());
        allRan &= compare("Firefox", firefox, url, *sse2);
    }
    {
        WebDriver webkit(session.displayName());
        allRan &= compare("WebKit", webkit, url, *sse2);
    }
    return allRan ? 0 : 1;
}
