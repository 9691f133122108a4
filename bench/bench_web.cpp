// make bench: a press of the web build in headless Chromium, timed by the page's own
// performance.now() (the page is served cross-origin isolated, so the timer is precise), against
// a native press through the SSE2 path, measured in the same run.
#include "devtools.h"
#include "escapekernel.h"
#include "juliadrawing.h"
#include "staticserver.h"
#include "surfacecanvas.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace {

constexpr int presses = 31;
constexpr int clientWidth = 789, clientHeight = 640, areaWidth = 688, areaHeight = 616;

// The stored window's paint area as a block of memory.
class MemoryCanvas : public SurfaceCanvas
{
public:
    int width() const override { return clientWidth; }
    int height() const override { return clientHeight; }
    PixelRect clipRect() const override { return { 0, 0, areaWidth, areaHeight }; }

protected:
    Surface acquireSurface() override { return { m_pixels.data(), areaWidth }; }
    void presentSurface() noexcept override {}

private:
    std::vector<std::uint32_t> m_pixels = std::vector<std::uint32_t>(areaWidth * areaHeight);
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The SSE2 path, which every x86-64 CPU has, or null.
const EscapeKernel::Path *sse2Path()
{
    for (const EscapeKernel::Path &path : EscapeKernel::availablePaths())
        if (std::string_view(path.name) == "SSE2")
            return &path;
    return nullptr;
}

double millisecondsOf(const std::function<void()> &press)
{
    const auto start = std::chrono::steady_clock::now();
    press();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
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
    DevTools browser;
    if (!server.isListening() || !browser.isReady()
        || !browser.open(server.origin() + QStringLiteral("/"), clientWidth, clientHeight)) {
        std::fprintf(stderr, "bench_web: %s\n", qPrintable(browser.failure()));
        return 1;
    }
    if (!browser.evaluate(QStringLiteral("crossOriginIsolated")).toBool())
        std::fprintf(stderr, "bench_web: the page is not cross-origin isolated; its timer is coarse\n");
    const EscapeKernel::Path *sse2 = sse2Path();
    if (!sse2) {
        std::fprintf(stderr, "bench_web: this CPU has no SSE2 path\n");
        return 1;
    }
    MemoryCanvas canvas;
    const auto nativePress = [&] {
        JuliaDrawing::draw(canvas, *sse2);
        canvas.present();
    };
    const QString webPress = QStringLiteral(
        "(() => { const button = document.getElementById('Button1');"
        " const start = performance.now(); button.click(); return performance.now() - start; })()");
    // The two in turn, press by press, so that a change in the machine's speed touches both; the
    // first presses only warm up (the browser compiles the program's hot code as it runs).
    std::vector<double> web, native, ratios;
    for (int press = -5; press < presses; ++press) {
        const double webTime = browser.evaluate(webPress).toDouble();
        const double nativeTime = millisecondsOf(nativePress);
        if (press < 0)
            continue;
        web.push_back(webTime);
        native.push_back(nativeTime);
        ratios.push_back(webTime / nativeTime);
    }
    std::printf("web press: %.2f ms; native SSE2 press: %.2f ms; ratio %.2f\n", median(web),
                median(native), median(ratios));
    return 0;
}
