#pragma once

#include "color.h"

#include <cstdint>
#include <optional>

// What one press must leave at pixel (x, y) of a paint area at the canvas origin, in a client of
// the given size, from count(dx, dy), the escape count of each grid offset: the colour of the
// count, white where the erase reached, or std::nullopt where the press keeps what was there.
// Free of Qt and MPFR, so that the Windows build's tests predict pixels with it too.
template<typename Count>
std::optional<TColor> expectedPixel(int x, int y, int clientWidth, int clientHeight, Count count)
{
    const int halfWidth = clientWidth / 2, halfHeight = clientHeight / 2;
    if (x <= 2 * halfWidth && y <= 2 * halfHeight) {
        const int n = count(x - halfWidth, y - halfHeight);
        if (n != 50)
            return RGBToColor(std::uint8_t(6 * n % 255), 0, 0);
    }
    if (x < clientWidth && y < clientHeight)
        return clWhite;
    return std::nullopt;
}
