#pragma once

#include "escapekernel.h"

#include <cstdint>
#include <vector>

// The escape counts of a rectangle of grid offsets, exact for every point.
//
// Work is saved in three ways that change no count: offsets beyond the escaping square count 0
// without iterating; a point whose mirror image through the origin is already in the rectangle
// copies its count, since (dx, dy) and (-dx, -dy) start at exact negatives and one step maps
// both to the same point; the rest goes to a vector kernel, and the exact scalar code settles
// whatever the kernel could not certify.
class EscapeGrid
{
public:
    // Columns dxFirst .. dxFirst + width - 1, rows dyFirst .. dyFirst + height - 1, through the
    // given vector path. The buffer is kept from one call to the next.
    void compute(const EscapeKernel::Path &path, int dxFirst, int dyFirst, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::uint8_t *row(int index) const
    {
        return m_counts.data() + std::size_t(index) * m_width;
    }
    int count(int column, int row) const { return this->row(row)[column]; }

    // Points of the last compute() that the kernel left to the exact code.
    int uncertainPoints() const { return m_uncertainPoints; }

private:
    void computeRow(int rowIndex);
    void countRun(int dy, int dxFirst, int dxLast, std::uint8_t *counts);

    const EscapeKernel::Path *m_path = nullptr;
    std::vector<std::uint8_t> m_counts;
    int m_dxFirst = 0;
    int m_dyFirst = 0;
    int m_width = 0;
    int m_height = 0;
    int m_uncertainPoints = 0;
};
