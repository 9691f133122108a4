#pragma once

#include "color.h"

class TCanvas;

namespace JuliaDrawing {

// The shade for a point that escaped after n steps: pure red, (6n) mod 255.
TColor escapeColour(int n);

// Erases the canvas, then draws the grid centred on the size it reports, row by row from the top
// and left to right within a row. Points that never escape are not written.
void draw(TCanvas &canvas);

} // namespace JuliaDrawing
