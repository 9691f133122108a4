#pragma once

#include "color.h"

#include <optional>
#include <vector>

// What the paint area must show after one press, from the MPFR counts alone: for a window with
// the given client size and a paint area of the given size at the canvas origin. Pixels the
// press neither erases nor draws are std::nullopt: they keep whatever was there.
class ReferencePicture
{
public:
    ReferencePicture(int clientWidth, int clientHeight, int areaWidth, int areaHeight);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::optional<TColor> at(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }

private:
    int m_width;
    int m_height;
    std::vector<std::optional<TColor>> m_pixels;
};
