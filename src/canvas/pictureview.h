#pragma once

#include <cstddef>
#include <cstdint>

// A look at what a paint box holds: its picture's pixels as 0xAARRGGBB, whatever layout its canvas
// drew in, with alpha 0 where nothing has been drawn. Valid until the picture is next drawn on or
// resized.
struct PictureView
{
    const std::uint32_t *bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // in pixels

    // The pixel at (x, y); 0 outside the picture.
    std::uint32_t at(int x, int y) const
    {
        if (!bits || x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return bits[std::ptrdiff_t(y) * stride + x];
    }
};
