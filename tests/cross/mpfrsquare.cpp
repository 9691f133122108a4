// Writes MPFR's escape count of every grid offset in the escaping square, row by row from
// (-800, -800), one byte each: the reference the cross-compiled core is checked against.
#include "juliaconstants.h"
#include "mpfrreference.h"

#include <cstdio>
#include <fstream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::vector<int> counts
        = MpfrReference::escapeCountSquare(JuliaConstants::lastEscapingOffset);
    std::ofstream file(argv[1], std::ios::binary);
    for (int count : counts)
        file.put(char(count));
    return file ? 0 : 1;
}
