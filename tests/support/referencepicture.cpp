#include "referencepicture.h"

#include "mpfrreference.h"

#include <thread>

ReferencePicture::ReferencePicture(int clientWidth, int clientHeight, int areaWidth, int areaHeight)
    : m_width(areaWidth)
    , m_height(areaHeight)
    , m_pixels(std::size_t(areaWidth) * areaHeight)
{
    const int halfWidth = clientWidth / 2, halfHeight = clientHeight / 2;
    auto fillRows = [&](int first, int step) {
        for (int y = first; y < areaHeight; y += step) {
            for (int x = 0; x < areaWidth; ++x) {
                std::optional<TColor> colour;
                if (x < clientWidth && y < clientHeight)
                    colour = clWhite;
                if (x <= 2 * halfWidth && y <= 2 * halfHeight) {
                    const int n = MpfrReference::escapeCount(x - halfWidth, y - halfHeight);
                    if (n != 50)
                        colour = RGBToColor(std::uint8_t(6 * n % 255), 0, 0);
                }
                m_pixels[std::size_t(y) * areaWidth + x] = colour;
            }
        }
    };
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(fillRows, t, threads);
}
