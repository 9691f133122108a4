#pragma once

#include <array>
#include <cstdint>
#include <span>

// A palette of up to 256 pixels, prepared once, through which rows of byte indices become rows of
// pixels: the last step of every press. A palette of at most 64 entries (a picture's is 51) is
// looked up many pixels at a time where the CPU can: by permutes of whole registers on AVX-512,
// by byte shuffles on AVX2, by WebAssembly SIMD's swizzles where at most two different bytes
// vary between the entries, as in a picture's, and otherwise, and on SSE2, four stores at a time.
// Every way gives the plain loop's pixels.
class PaletteLookup
{
public:
    // Slowest first: a palette too long for the ways after Stores4 falls back to Stores4.
    enum class Way { Plain, Stores4, Swizzles, Shuffles, Permutes };

    PaletteLookup();

    // The ways this CPU can run, fastest first; Plain is always last.
    static std::span<const Way> availableWays();
    static const char *name(Way way);

    void setPalette(std::span<const std::uint32_t> pixels);
    std::span<const std::uint32_t> palette() const { return { m_pixels.data(), m_size }; }
    // Chosen as the fastest available; a test may pick another the CPU runs.
    void setWay(Way way) { m_way = way; }

    // pixels[i] = palette()[indices[i]] for i = 0 .. count - 1. Every index must lie within the
    // palette.
    void lookUpRow(std::uint32_t *pixels, const std::uint8_t *indices, int count) const;

    static constexpr int vectorEntries = 64; // the most entries the vector ways look up
    static constexpr std::uint8_t sharedByte = 4; // a byte that every entry has the same

private:
    // The chosen way, or Stores4 where this palette does not suit it.
    Way wayForPalette() const;

    // Zero past the palette's end, so that the vector ways may read all 64 entries.
    alignas(64) std::array<std::uint32_t, 256> m_pixels {};
    // For the shuffles and swizzles: byte b of entry 16 k + j at m_channels[b][k][j].
    alignas(32) std::array<std::array<std::array<std::uint8_t, 16>, 4>, 4> m_channels {};
    // For the shuffles and swizzles: where byte b of every entry comes from. Byte b itself, looked
    // up, an earlier byte equal to it in every entry, or sharedByte where every entry has the same.
    std::array<std::uint8_t, 4> m_byteSources {};
    std::size_t m_size = 0;
    Way m_way;
};
