// Writes the start points crafted near the vector kernel's margins, a line each: the bits of re
// and im as hexadecimal integers and the verdict every path must give, a count or 255 for
// uncertain. The reference the builds for other CPUs check their certificate against.
#include "certificatepoints.h"
#include "escapepath.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::vector<CertificatePoints::Point> points = CertificatePoints::crafted();
    if (points.empty()) {
        std::fprintf(stderr, "%s: a crafted start point was not found\n", argv[0]);
        return 1;
    }
    std::FILE *file = std::fopen(argv[1], "w");
    if (!file)
        return 1;
    for (const CertificatePoints::Point &point : points) {
        if (!point.judgeable()) {
            std::fprintf(stderr, "%s: too close to the margin to judge\n", point.name.constData());
            return 1;
        }
        std::fprintf(file, "%016" PRIx64 " %016" PRIx64 " %d\n",
                     std::bit_cast<std::uint64_t>(point.re), std::bit_cast<std::uint64_t>(point.im),
                     point.mustBeUncertain() ? int(EscapeKernel::uncertain) : point.count);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
