/*
 * Fills a byte buffer with one escape count per grid offset, working down the rows. compute sets
 * the window and calls computeRow for each row, which zeroes the columns beyond the escaping
 * square, copies reversed counts where the mirror points are already done and gives the rest to
 * countRun. countRun runs the vector kernel, then replaces its uncertain marks with scalar counts.
 * Rows must be computed in increasing order, because the mirror copy reads finished rows.
 */
#include "escapegrid.h"

#include "bytereversal.h"
#include "escapetime.h"
#include "startvalues.h"

#include <algorithm>
#include <cstring>

using JuliaConstants::lastEscapingOffset;

void EscapeGrid::compute(const EscapeKernel::Path &path, int dxFirst, int dyFirst, int width,
                         int height)
{
    m_path = &path;
    m_dxFirst = dxFirst;
    m_dyFirst = dyFirst;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_uncertainPoints = 0;
    // Old counts may survive the resize; computeRow overwrites every byte of its row.
    m_counts.resize(std::size_t(m_width) * m_height);
    for (int rowIndex = 0; rowIndex < m_height; ++rowIndex)
        computeRow(rowIndex);
}

void EscapeGrid::computeRow(int rowIndex)
{
    const long long dy = (long long)m_dyFirst + rowIndex;
    std::uint8_t *counts = m_counts.data() + std::size_t(rowIndex) * m_width;
    // Offsets in 64 bits: a window of any int size stays in range.
    const long long first = m_dxFirst;
    const long long last = first + m_width - 1;
    const long long lo = std::max<long long>(first, -lastEscapingOffset);
    const long long hi = std::min<long long>(last, lastEscapingOffset);
    if (dy < -lastEscapingOffset || dy > lastEscapingOffset || lo > hi) {
        std::memset(counts, 0, std::size_t(m_width));
        return;
    }
    std::memset(counts, 0, std::size_t(lo - first));
    std::memset(counts + (hi - first) + 1, 0, std::size_t(last - hi));

    // Columns whose mirror (-dx, -dy) lies in a row computed before this one, or, on the row
    // dy = 0, in the left half of this row.
    const long long mirrorRow = -dy - m_dyFirst;
    // With m_dyFirst = -2, row index 3 is dy = 1 and its mirror is row index 1, already finished.
    const bool haveMirror = dy >= 0 && mirrorRow >= 0 && mirrorRow <= rowIndex;
    // For columns -3 .. 5 this gives -3 .. 3, leaving 4 and 5 to be counted.
    long long mirrorLo = std::max(lo, -last), mirrorHi = std::min(hi, -first);
    if (dy == 0)
        mirrorLo = std::max(mirrorLo, 1LL);
    if (!haveMirror || mirrorLo > mirrorHi) {
        countRun(int(dy), int(lo), int(hi), counts + (lo - first));
        return;
    }
    if (lo < mirrorLo)
        countRun(int(dy), int(lo), int(mirrorLo - 1), counts + (lo - first));
    if (mirrorHi < hi)
        countRun(int(dy), int(mirrorHi + 1), int(hi), counts + (mirrorHi + 1 - first));
    // Columns mirrorLo .. mirrorHi take the mirror row's columns -mirrorHi .. -mirrorLo, reversed.
    const std::uint8_t *mirror = m_counts.data() + std::size_t(mirrorRow) * m_width;
    ByteReversal::reverseCopy(mirror + (-mirrorHi - first), mirror + (-mirrorLo - first) + 1,
                              counts + (mirrorLo - first));
}

void EscapeGrid::countRun(int dy, int dxFirst, int dxLast, std::uint8_t *counts)
{
    // Points at offset 0, so negative offsets index validly down to -lastEscapingOffset;
    // computeRow's clamping keeps them in that range.
    const double *start = StartValues::table() + lastEscapingOffset;
    const int count = dxLast - dxFirst + 1;
    if (m_path->countRow(start + dxFirst, start[dy], count, counts) == 0)
        return;
    for (int i = 0; i < count; ++i) {
        if (counts[i] == EscapeKernel::uncertain) {
            counts[i] = std::uint8_t(EscapeTime::escapeCount(dxFirst + i, dy));
            ++m_uncertainPoints;
        }
    }
}
