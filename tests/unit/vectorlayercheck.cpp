// Each vector layer this build has against the portable layer of as many lanes, operation by
// operation, bit for bit, for builds where Qt Test is not there (the web build, under node).
// Prints "N passed, N failed".
#include "layercases.h"

#include <cstdio>

int main()
{
    const LayerCases cases = makeLayerCases();
    int passed = 0, failed = 0;
    for (const LayerPair &pair : layerPairs()) {
        if (!CpuFeatures::detected().contains(pair.needs)) {
            std::printf("%s: not checked, this CPU lacks some of %s\n", pair.name,
                        pair.needs.names().c_str());
            continue;
        }
        const std::vector<std::string> differences
            = layerDifferences(pair.layer(cases), pair.portable(cases));
        for (const std::string &difference : differences)
            std::printf("FAIL line: %s: %s\n", pair.name, difference.c_str());
        std::printf("%s: %zu operand triples, %s\n", pair.name, cases.a.size(),
                    differences.empty() ? "every result the same" : "MISMATCH");
        (differences.empty() ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
