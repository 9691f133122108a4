/*
 * Paints the picture in two ways. draw computes the counts of the visible grid in one call and
 * writes whole rows through a palette, while drawLiteral takes one scalar count and at most one
 * pixel write per point. Both put offset 0 at half the canvas size and leave points at the step
 * limit unwritten.
 */
#include "juliadrawing.h"

#include "canvas.h"
#include "escapegrid.h"
#include "escapetime.h"

namespace JuliaDrawing {

TColor escapeColour(int n)
{
    using namespace JuliaConstants;
    // Count 43 gives 258 mod 255 = 3.
    return RGBToColor(std::uint8_t((colourFactor * n) % colourModulus), 0, 0);
}

void draw(TCanvas &canvas)
{
    draw(canvas, EscapeKernel::fastestPath());
}

void draw(TCanvas &canvas, const EscapeKernel::Path &path)
{
    canvas.erase();
    const int halfWidth = canvas.width() / 2;
    const int halfHeight = canvas.height() / 2;
    if (halfWidth < 0 || halfHeight < 0)
        return; // no grid
    // Widths 4 and 5 both give 5 columns, matching the inclusive loops of drawLiteral.
    const PixelRect grid { 0, 0, 2 * halfWidth + 1, 2 * halfHeight + 1 };
    const PixelRect visible = grid.intersected(canvas.clipRect());
    if (visible.isEmpty())
        return;

    // Kept between presses on the GUI thread: its buffer is neither allocated nor cleared anew.
    thread_local EscapeGrid counts;
    // Subtracting the half sizes turns pixel positions into grid offsets.
    counts.compute(path, visible.left - halfWidth, visible.top - halfHeight,
                   visible.right - visible.left, visible.bottom - visible.top);

    // Counts index this directly, and stepLimit itself is a possible count, hence the extra entry.
    TColor palette[JuliaConstants::stepLimit + 1];
    for (int n = 0; n < JuliaConstants::stepLimit; ++n)
        palette[n] = escapeColour(n);
    palette[JuliaConstants::stepLimit] = TCanvas::skipPixel;

    for (int row = 0; row < counts.height(); ++row)
        canvas.setPixelRow(visible.left, visible.top + row, counts.row(row), palette,
                           counts.width());
}

void drawLiteral(TCanvas &canvas)
{
    canvas.erase();
    const int halfWidth = canvas.width() / 2;
    const int halfHeight = canvas.height() / 2;
    for (int dy = -halfHeight; dy <= halfHeight; ++dy) {
        for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
            const int n = EscapeTime::escapeCount(dx, dy);
            if (n != JuliaConstants::stepLimit)
                canvas.Pixels(halfWidth + dx, halfHeight + dy) = escapeColour(n);
        }
    }
}

} // namespace JuliaDrawing
