// Every path of looking up a row that this build has against the palette's entries, for builds
// where Qt Test is not there (the web build, under node). Prints "N passed, N failed".
#include "palettelookupcases.h"

#include <cstdio>

int main()
{
    int passed = 0, failed = 0;
    for (const PaletteLookup::Path *path : PaletteLookup::availablePaths()) {
        for (const PaletteCase &palette : paletteCases()) {
            const std::string difference = paletteLookupDifference(*path, palette);
            std::printf("%s, %d entries, shared bytes %x, equal bytes %x: %s\n", path->name,
                        palette.entries, palette.sharedBytes, palette.equalBytes,
                        difference.empty() ? "as the palette" : difference.c_str());
            (difference.empty() ? passed : failed) += 1;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
