// The computing core on another CPU or system (32-bit x86, 64-bit ARM under emulation, Windows
// under Wine, WebAssembly under node), against what MPFR computed on the build machine: every
// reachable grid point, through every vector path this CPU has, the whole square at once (with
// its mirror images), and the plain scalar count; and the kernel's certificate at the start
// points crafted near its margins, alone and beside neighbours, and the growth of its bound at
// crafted states (growthcheck.h). Free of Qt and MPFR, so that it builds with nothing but a
// cross compiler.
#include "certificaterows.h"
#include "escapegrid.h"
#include "escapekernel.h"
#include "escapetime.h"
#include "growthcheck.h"
#include "pathtable.h"
#include "startvalues.h"
#include "stepprobetable.h"
#include "uncertainceiling.h"
#include "x87precision.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int radius = JuliaConstants::lastEscapingOffset;
constexpr int side = 2 * radius + 1;

int mismatches(const std::vector<unsigned char> &reference, const char *what,
               const std::function<int(int, int)> &count)
{
    int wrong = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int expected = reference[std::size_t(dy + radius) * side + (dx + radius)];
            const int actual = count(dx, dy);
            if (actual != expected && ++wrong <= 5)
                std::printf("%s: (%d, %d) counts %d, expected %d\n", what, dx, dy, actual,
                            expected);
        }
    }
    std::printf("%s: %s\n", what, wrong ? "MISMATCH" : "every point matches");
    return wrong;
}

struct CraftedPoint
{
    double re, im;
    int verdict; // a count, or EscapeKernel::uncertain
};

std::vector<CraftedPoint> readCrafted(const char *name)
{
    std::vector<CraftedPoint> points;
    std::ifstream file(name);
    std::string re, im;
    int verdict = 0;
    while (file >> re >> im >> verdict) {
        const auto bits = [](const std::string &hex) {
            const std::uint64_t pattern = std::strtoull(hex.c_str(), nullptr, 16);
            double value;
            std::memcpy(&value, &pattern, sizeof value);
            return value;
        };
        points.push_back({ bits(re), bits(im), verdict });
    }
    return points;
}

// Each crafted point's verdict on this path, alone and beside neighbours.
int certificateMismatches(const EscapeKernel::Path &path, const std::vector<CraftedPoint> &crafted)
{
    int wrong = 0;
    for (const CraftedPoint &point : crafted) {
        const int alone = CertificateRows::alone(path, point.re, point.im);
        if (alone != point.verdict && ++wrong <= 5)
            std::printf("%s: crafted point %.17g%+.17gi gives %d, the derivation %d\n", path.name,
                        point.re, point.im, alone, point.verdict);
        for (const std::string &failure :
             CertificateRows::failuresBesideNeighbours(path, point.re, point.im))
            if (++wrong <= 5)
                std::printf("%s\n", failure.c_str());
    }
    std::printf("%s certificate: %d crafted points, %s\n", path.name, int(crafted.size()),
                wrong ? "MISMATCH" : "each verdict as derived, alone and beside neighbours");
    return wrong;
}

// Every vector path this CPU has, row by row and as the mirrored square, its certificate, and the
// scalar count.
void checkEveryPath(const std::vector<unsigned char> &reference,
                    const std::vector<CraftedPoint> &crafted,
                    const std::function<void(int)> &record)
{
    for (const EscapeKernel::Path *built : EscapeKernel::builtPaths()) {
        const EscapeKernel::Path &path = *built;
        if (!EscapeKernel::cpuRuns(path)) {
            std::printf("path %s not checked: this CPU lacks some of %s\n", path.name,
                        path.needs.names().c_str());
            continue;
        }
        std::vector<std::uint8_t> rows(std::size_t(side) * side);
        const double *start = StartValues::table();
        for (int row = 0; row < side; ++row)
            (void)path.countRow(start, start[row], side, rows.data() + std::size_t(row) * side);
        int uncertain = 0;
        const std::string kernel = std::string(path.name) + " kernel";
        const int wrong = mismatches(reference, kernel.c_str(), [&](int dx, int dy) {
            const int count = rows[std::size_t(dy + radius) * side + (dx + radius)];
            if (count != EscapeKernel::uncertain)
                return count;
            ++uncertain;
            return EscapeTime::escapeCount(dx, dy);
        });
        std::printf("checked path %s (%d lanes): %d points, %d uncertain, %d differ\n", path.name,
                    path.lanes, side * side, uncertain, wrong);
        record(wrong);
        if (uncertain > uncertainCeiling)
            std::printf("%s: more than %d uncertain: the certificate has grown weaker\n", path.name,
                        uncertainCeiling);
        record(uncertain > uncertainCeiling);

        EscapeGrid grid;
        grid.compute(path, -radius, -radius, side, side);
        const std::string square = std::string(path.name) + " square";
        record(mismatches(reference, square.c_str(),
                          [&](int dx, int dy) { return grid.count(dx + radius, dy + radius); }));
        record(certificateMismatches(path, crafted));
    }
    // The growth of each path's bound, through one step of its own kernel.
    for (const StepProbe *probe : stepProbeTable) {
        if (!CpuFeatures::detected().contains(probe->needs))
            continue;
        const std::vector<std::string> failures = GrowthCheck::shortfalls(*probe);
        for (const std::string &failure : failures)
            std::printf("%s\n", failure.c_str());
        std::printf("%s growth of the bound: %s\n", probe->name,
                    failures.empty() ? "above 2|z| + E + 2^-41 at every crafted state" : "SHORT");
        record(int(failures.size()));
    }
    record(mismatches(reference, "scalar exact count",
                      [](int dx, int dy) { return EscapeTime::escapeCount(dx, dy); }));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REFERENCE-SQUARE CRAFTED-POINTS\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<unsigned char> reference((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
    if (reference.size() != std::size_t(side) * side) {
        std::fprintf(stderr, "%s: not a reference square of %d x %d counts\n", argv[1], side, side);
        return 2;
    }
    const std::vector<CraftedPoint> crafted = readCrafted(argv[2]);
    if (crafted.empty()) {
        std::fprintf(stderr, "%s: no crafted points\n", argv[2]);
        return 2;
    }

    int passed = 0, failed = 0;
    const auto record = [&](int wrong) {
        (wrong == 0 ? passed : failed) += 1;
    };
    std::printf("the picture is drawn with %s\n", EscapeKernel::fastestPath().name);
    const std::vector<std::string> tableFailures = PathTable::failures(JULIA_KERNEL_PATHS);
    for (const std::string &failure : tableFailures)
        std::printf("%s\n", failure.c_str());
    record(int(tableFailures.size()));
#if JULIA_HAVE_X87
    // First as a thread Windows starts, with the x87 unit at 53 bits, so that the start values
    // too are computed so: the exact code must not depend on it, and the bound of the x87
    // vector path must allow for it. Then with the precision the program's start-up left.
    const unsigned short started = X87::controlWord();
    X87::setControlWord((started & ~X87::precisionAndRounding) | X87::doubleNearest);
    std::printf("x87 precision control at 53 bits:\n");
    checkEveryPath(reference, crafted, record);
    X87::setControlWord(started);
    std::printf("x87 control word as the start-up left it (%04x):\n", started);
#endif
    checkEveryPath(reference, crafted, record);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
