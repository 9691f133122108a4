#pragma once

#include "cpufeatures.h"

#include <array>
#include <cstdint>
#include <span>

// A palette of up to 256 pixels, prepared once, through which rows of byte indices become rows of
// pixels: the last step of every press. A palette of at most 64 entries (a picture's is 51) is
// looked up many pixels at a time where the CPU can: by permutes of whole registers on AVX-512,
// by byte shuffles on AVX2, by WebAssembly SIMD's swizzles where at most two different bytes
// vary between the entries, as in a picture's, and otherwise, and on SSE2, four stores at a time.
// Every path gives the plain loop's pixels.
class PaletteLookup
{
public:
    // The palette as the paths read it.
    struct Tables
    {
        // Zero past the palette's end, so that the vector paths may read all 64 entries.
        alignas(64) std::array<std::uint32_t, 256> pixels {};
        // For the shuffles and swizzles: byte b of entry 16 k + j at channels[b][k][j].
        alignas(32) std::array<std::array<std::array<std::uint8_t, 16>, 4>, 4> channels {};
        // For the shuffles and swizzles: where byte b of every entry comes from. Byte b itself,
        // looked up, an earlier byte equal to it in every entry, or sharedByte where every entry
        // has the same.
        std::array<std::uint8_t, 4> byteSources {};
    };
    using LookUp = void (*)(const Tables &tables, std::uint32_t *pixels,
                            const std::uint8_t *indices, int count);

    // One build of the lookup, for the CPU features it needs, and the palettes it serves.
    struct Path
    {
        const char *name;
        CpuFeatures needs;
        LookUp lookUp;
        int mostEntries; // vectorEntries, or 256 for any palette
        int mostLookedUpBytes; // bytes that vary apart between entries, each looked up
    };

    PaletteLookup();

    // Every path this build has, fastest first; the plain loop, which every CPU runs, is last.
    static std::span<const Path *const> builtPaths();
    // Those this CPU runs, in the same order.
    static std::span<const Path *const> availablePaths();

    void setPalette(std::span<const std::uint32_t> pixels);
    std::span<const std::uint32_t> palette() const { return { m_tables.pixels.data(), m_size }; }
    // Chosen as the fastest available; a test may pick another the CPU runs.
    void setPath(const Path &path);

    // pixels[i] = palette()[indices[i]] for i = 0 .. count - 1. Every index must lie within the
    // palette.
    void lookUpRow(std::uint32_t *pixels, const std::uint8_t *indices, int count) const
    {
        m_lookUp(m_tables, pixels, indices, count);
    }

    static constexpr int vectorEntries = 64; // the most entries the vector paths look up
    static constexpr std::uint8_t sharedByte = 4; // a byte that every entry has the same

private:
    // The chosen path, or the first after it that this CPU runs and this palette suits.
    void settleLookUp();

    Tables m_tables;
    std::size_t m_size = 0;
    const Path *m_path;
    LookUp m_lookUp;
};
