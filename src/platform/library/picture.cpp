/*
 * Reallocates the paint box's pixels when its size changes and hands them out as 0xAARRGGBB words
 * for reading.
 */
#include "picture.h"

#include <algorithm>
#include <new>

void Picture::resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    // Counted in 64 bits so the product cannot wrap: 23170 by 23170 takes 2147395600 bytes and
    // passes, 23171 by 23171 takes 2147580964 and throws.
    if (std::uint64_t(width) * std::uint64_t(height) * 4 > 0x7fffffffu)
        throw std::bad_alloc();
    // Allocated before any member changes, so a failure here leaves the old picture whole.
    std::vector<std::uint32_t> resized(std::size_t(width) * std::size_t(height), 0u);
    const int keptWidth = std::min(width, m_width);
    for (int y = 0; y < std::min(height, m_height); ++y)
        std::copy_n(m_pixels.begin() + std::ptrdiff_t(y) * m_width, keptWidth,
                    resized.begin() + std::ptrdiff_t(y) * width);
    m_pixels = std::move(resized);
    m_width = width;
    m_height = height;
}

PictureView Picture::view() const
{
    if (m_format == SurfaceCanvas::PixelFormat::Argb32)
        return { m_pixels.data(), m_width, m_height, m_width };
    // Bytes R, G, B, A back to 0xAARRGGBB: on a little-endian machine red and blue swap places
    // in the word.
    m_converted.resize(m_pixels.size());
    // The word 0xff0000ff, opaque red, becomes 0xffff0000; green and alpha keep their places.
    std::transform(m_pixels.begin(), m_pixels.end(), m_converted.begin(), [](std::uint32_t pixel) {
        return (pixel & 0xff00ff00u) | (pixel >> 16 & 0xffu) | (pixel & 0xffu) << 16;
    });
    return { m_converted.data(), m_width, m_height, m_width };
}
