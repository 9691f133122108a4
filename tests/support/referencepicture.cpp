/*
 * Computes the whole picture in the constructor, colouring each pixel through expectedPixel with
 * MPFR escape counts. Rows are interleaved among the threads: of four, thread 1 takes rows 1, 5, 9
 * and so on.
 */
#include "referencepicture.h"

#include "expectedpixel.h"
#include "mpfrreference.h"

#include <thread>

ReferencePicture::ReferencePicture(int clientWidth, int clientHeight, int areaWidth, int areaHeight)
    : m_width(areaWidth)
    , m_height(areaHeight)
    , m_pixels(std::size_t(areaWidth) * areaHeight)
{
    auto fillRows = [&](int first, int step) {
        for (int y = first; y < areaHeight; y += step)
            for (int x = 0; x < areaWidth; ++x)
                m_pixels[std::size_t(y) * areaWidth + x]
                    = expectedPixel(x, y, clientWidth, clientHeight, MpfrReference::escapeCount);
    };
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Joined on leaving the constructor, so the picture is complete before anyone can read it.
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(fillRows, t, threads);
}
