#pragma once

// The palettes and rows every path of looking up a row is checked with, for the native Qt test
// and for the web build's check under node alike.

#include "palettelookup.h"

#include <string>
#include <vector>

struct PaletteCase
{
    int entries;
    unsigned sharedBytes; // bit b set where byte b is the same in every entry
    unsigned equalBytes = 0; // bit b set where byte b equals the lowest such byte in every entry
};

// Palettes the vector paths take and larger ones they hand back, with every byte varying and with
// some bytes shared, as a picture's are.
std::vector<PaletteCase> paletteCases();

// Where the path's pixels first differ from the palette's entries, over rows shorter than a vector
// and with every length of tail, starting anywhere in memory; empty where they never do.
std::string paletteLookupDifference(const PaletteLookup::Path &path, const PaletteCase &palette);
