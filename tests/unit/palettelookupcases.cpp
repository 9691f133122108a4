#include "palettelookupcases.h"

#include <bit>
#include <cstdio>
#include <random>

std::vector<PaletteCase> paletteCases()
{
    std::vector<PaletteCase> cases;
    for (int entries : { 1, 16, 17, 33, 51, 64, 65, 256 })
        cases.push_back({ entries, 0 });
    // A picture's shade of red in R, G, B, A bytes and in 0xAARRGGBB words; none, two and three
    // bytes varying.
    for (unsigned shared : { 0b1110u, 0b1011u, 0b1111u, 0b0101u, 0b1000u })
        cases.push_back({ 51, shared });
    // A picture's palette in R, G, B, A bytes: a grey background among shades of red, so that
    // green and blue vary alike; and two bytes that vary alike a byte apart.
    cases.push_back({ 51, 0b1000u, 0b0110u });
    cases.push_back({ 51, 0b0010u, 0b1001u });
    return cases;
}

std::string paletteLookupDifference(const PaletteLookup::Path &path, const PaletteCase &palette)
{
    std::mt19937 random { std::uint32_t(palette.entries) * 256 + palette.sharedBytes * 16
                          + palette.equalBytes };
    std::uint32_t sharedMask = 0;
    for (int byte = 0; byte < 4; ++byte)
        if (palette.sharedBytes >> byte & 1u)
            sharedMask |= 0xffu << (8 * byte);
    const std::uint32_t shared = std::uint32_t(random());
    std::vector<std::uint32_t> pixels(std::size_t(palette.entries));
    const int equalTo = palette.equalBytes ? std::countr_zero(palette.equalBytes) : 0;
    for (std::uint32_t &pixel : pixels) {
        pixel = (std::uint32_t(random()) & ~sharedMask) | (shared & sharedMask);
        for (int byte = 0; byte < 4; ++byte)
            if (palette.equalBytes >> byte & 1u)
                pixel = (pixel & ~(0xffu << (8 * byte)))
                    | (pixel >> (8 * equalTo) & 0xffu) << (8 * byte);
    }
    PaletteLookup lookup;
    lookup.setPalette(pixels);
    lookup.setPath(path);

    constexpr int longest = 700;
    std::vector<std::uint8_t> indices(longest + 64);
    for (std::uint8_t &index : indices)
        index = std::uint8_t(random() % std::uint32_t(palette.entries));
    // The last entries, and 0, where a vector path could confuse them.
    indices[3] = std::uint8_t(palette.entries - 1);
    indices[4] = 0;

    constexpr std::uint32_t untouched = 0x5a5a5a5au;
    char difference[160];
    for (int offset : { 0, 1, 3 }) {
        for (int count = 0; count <= longest; count = count < 70 ? count + 1 : count + 157) {
            std::vector<std::uint32_t> row(std::size_t(count) + 2, untouched);
            lookup.lookUpRow(row.data() + 1, indices.data() + offset, count);
            for (int i = 0; i < count; ++i) {
                const std::uint32_t expected = pixels[indices[std::size_t(offset + i)]];
                if (row[std::size_t(i) + 1] != expected) {
                    std::snprintf(difference, sizeof difference,
                                  "offset %d, %d pixels: pixel %d is %08x, not %08x", offset, count,
                                  i, row[std::size_t(i) + 1], expected);
                    return difference;
                }
            }
            if (row.front() != untouched || row.back() != untouched) {
                std::snprintf(difference, sizeof difference,
                              "offset %d, %d pixels: written outside the row", offset, count);
                return difference;
            }
        }
    }
    return {};
}
