#pragma once

#include "color.h"

class TCanvas;
namespace EscapeKernel {
struct Path;
}

namespace JuliaDrawing {

// The shade for a point that escaped after n steps: pure red, (6n) mod 255.
TColor escapeColour(int n);

// Erases the canvas, then draws the grid centred on the size it reports, row by row from the top
// and left to right within a row. Points that never escape are not written.
//
// Only the grid points whose pixels fall inside the canvas's clip rectangle are computed, so a
// press costs what the visible part costs, whatever size the canvas reports.
void draw(TCanvas &canvas);
void draw(TCanvas &canvas, const EscapeKernel::Path &path);

// The same picture, one point at a time in the exact scalar arithmetic and one pixel write per
// drawn point, clipped or not: the plain reference the fast drawing is measured against.
void drawLiteral(TCanvas &canvas);

} // namespace JuliaDrawing
