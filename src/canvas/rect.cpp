/*
 * Intersects rectangles edge by edge; disjoint ones give an empty result, possibly with right
 * below left.
 */
#include "rect.h"

#include <algorithm>

PixelRect PixelRect::intersected(const PixelRect &other) const
{
    return { std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
             std::min(bottom, other.bottom) };
}
