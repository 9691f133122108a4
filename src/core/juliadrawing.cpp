#include "juliadrawing.h"

#include "canvas.h"
#include "escapetime.h"

namespace JuliaDrawing {

TColor escapeColour(int n)
{
    using namespace JuliaConstants;
    return RGBToColor(std::uint8_t((colourFactor * n) % colourModulus), 0, 0);
}

void draw(TCanvas &canvas)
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
