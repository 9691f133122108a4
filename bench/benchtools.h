#pragma once

// What the benches share: the part of the grid that a press in the stored window draws, and how
// a run is timed.

#include "storedwindow.h"

#include <algorithm>
#include <chrono>
#include <vector>

// The grid is centred on the client size, and the paint area shows its first columns and rows:
// offsets dx -394 .. 293, dy -320 .. 295.
namespace VisibleGrid {

inline constexpr int dxFirst = -(StoredWindow::clientWidth / 2);
inline constexpr int dyFirst = -(StoredWindow::clientHeight / 2);
inline constexpr int width = StoredWindow::paintAreaWidth;
inline constexpr int height = StoredWindow::paintAreaHeight;

} // namespace VisibleGrid

template<typename Run>
double millisecondsOf(Run &&run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
