#include "palettelookup.h"
#include "pathchoice.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PALETTE_LOOKUP_X86 1
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

using Pixel = std::uint32_t;
using Tables = PaletteLookup::Tables;

void plain(Pixel *pixels, const std::uint8_t *indices, const Pixel *table, int from, int count)
{
    for (int i = from; i < count; ++i)
        pixels[i] = table[indices[i]];
}

// Four lookups, then one 16-byte store: the row is written once per press, and a store per pixel,
// not the lookups, is what it waits on.
void stores4(const Tables &tables, Pixel *pixels, const std::uint8_t *indices, int count)
{
    const Pixel *table = tables.pixels.data();
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i low = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(table[indices[i]])),
                                               _mm_cvtsi32_si128(int(table[indices[i + 1]])));
        const __m128i high = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(table[indices[i + 2]])),
                                                _mm_cvtsi32_si128(int(table[indices[i + 3]])));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + i), _mm_unpacklo_epi64(low, high));
    }
#elif defined(__wasm_simd128__)
    for (; i + 4 <= count; i += 4)
        wasm_v128_store(pixels + i,
                        wasm_u32x4_make(table[indices[i]], table[indices[i + 1]],
                                        table[indices[i + 2]], table[indices[i + 3]]));
#endif
    plain(pixels, indices, table, i, count);
}

// Byte b of entry 16 k + j at [b][k][j]: each quarter of a 64-entry palette, one byte at a time.
using ChannelTables = std::array<std::array<std::uint8_t, 16>, 4>;

// The CPU features each vector path is built for, named once for both its functions' target and
// its entry in the list of paths.
#define PALETTE_PERMUTES_NEEDS "avx512f"
#define PALETTE_SHUFFLES_NEEDS "avx2"

#ifdef PALETTE_LOOKUP_X86

// Sixteen pixels a step: two permutes across a pair of registers each look up 32 entries, and
// the index's bit 5 picks between them.
[[gnu::target(PALETTE_PERMUTES_NEEDS)]] void permutes(const Tables &tables, Pixel *pixels,
                                                      const std::uint8_t *indices, int count)
{
    const Pixel *table = tables.pixels.data();
    const __m512i t0 = _mm512_load_si512(table), t1 = _mm512_load_si512(table + 16);
    const __m512i t2 = _mm512_load_si512(table + 32), t3 = _mm512_load_si512(table + 48);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        // With every lane selected: the plain form's header leaves its unused source
        // uninitialised, which GCC 12 warns of.
        const __m512i index = _mm512_maskz_cvtepu8_epi32(
            0xffff, _mm_loadu_si128(reinterpret_cast<const __m128i *>(indices + i)));
        const __m512i low = _mm512_permutex2var_epi32(t0, index, t1);
        const __m512i high = _mm512_permutex2var_epi32(t2, index, t3);
        const __mmask16 upper = _mm512_test_epi32_mask(index, _mm512_set1_epi32(32));
        _mm512_storeu_si512(pixels + i, _mm512_mask_blend_epi32(upper, low, high));
    }
    plain(pixels, indices, table, i, count);
}

// One byte of each of 32 pixels: four 16-entry shuffles, and the index's bits 4 and 5 pick
// among them (a blend reads each byte's top bit, where the shifts put those bits).
[[gnu::target(PALETTE_SHUFFLES_NEEDS), gnu::always_inline]] inline __m256i
channel(const ChannelTables &tables, __m256i index, __m256i bit4, __m256i bit5)
{
    __m256i looked[4];
    for (int k = 0; k < 4; ++k)
        looked[k] = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_load_si128(
                                            reinterpret_cast<const __m128i *>(tables[k].data()))),
                                        index);
    return _mm256_blendv_epi8(_mm256_blendv_epi8(looked[0], looked[1], bit4),
                              _mm256_blendv_epi8(looked[2], looked[3], bit4), bit5);
}

// Only the bytes that differ between the palette's entries are looked up, each once, as the
// swizzles do below.
[[gnu::target(PALETTE_SHUFFLES_NEEDS)]] void shuffles(const Tables &tables, Pixel *pixels,
                                                      const std::uint8_t *indices, int count)
{
    const Pixel *table = tables.pixels.data();
    const auto &channels = tables.channels;
    const auto &sources = tables.byteSources;
    __m256i shared[4];
    for (int k = 0; k < 4; ++k)
        shared[k] = _mm256_set1_epi8(char(table[0] >> (8 * k)));
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(indices + i));
        const __m256i bit4 = _mm256_slli_epi16(index, 3), bit5 = _mm256_slli_epi16(index, 2);
        __m256i bytes[4] {}; // set in order; zero only for the compiler's sake
        for (int k = 0; k < 4; ++k) {
            const int source = sources[k];
            if (source == k)
                bytes[k] = channel(channels[k], index, bit4, bit5);
            else if (source == PaletteLookup::sharedByte)
                bytes[k] = shared[k];
            else // an earlier byte, by constant indices, so that the bytes stay in registers
                bytes[k] = source == 0 ? bytes[0] : source == 1 ? bytes[1] : bytes[2];
        }
        const __m256i b = bytes[0], g = bytes[1], r = bytes[2], a = bytes[3];
        // Interleaved within each 128-bit half: q0 holds pixels 0-3 and 16-19, q1 4-7 and 20-23,
        // q2 8-11 and 24-27, q3 12-15 and 28-31.
        const __m256i bgLow = _mm256_unpacklo_epi8(b, g), bgHigh = _mm256_unpackhi_epi8(b, g);
        const __m256i raLow = _mm256_unpacklo_epi8(r, a), raHigh = _mm256_unpackhi_epi8(r, a);
        const __m256i q0 = _mm256_unpacklo_epi16(bgLow, raLow);
        const __m256i q1 = _mm256_unpackhi_epi16(bgLow, raLow);
        const __m256i q2 = _mm256_unpacklo_epi16(bgHigh, raHigh);
        const __m256i q3 = _mm256_unpackhi_epi16(bgHigh, raHigh);
        __m256i *out = reinterpret_cast<__m256i *>(pixels + i);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(q0, q1, 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(q2, q3, 0x20));
        _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(q0, q1, 0x31));
        _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(q2, q3, 0x31));
    }
    plain(pixels, indices, table, i, count);
}

#endif

#ifdef __wasm_simd128__

// One byte of each of 16 pixels: a swizzle of each quarter of the palette, the index moved down
// by the quarter's start, leaves 0 wherever the index lies outside that quarter.
inline v128_t channel(const ChannelTables &tables, const v128_t (&index)[4])
{
    v128_t looked = wasm_i8x16_swizzle(wasm_v128_load(tables[0].data()), index[0]);
    for (int k = 1; k < 4; ++k)
        looked
            = wasm_v128_or(looked, wasm_i8x16_swizzle(wasm_v128_load(tables[k].data()), index[k]));
    return looked;
}

// Sixteen pixels a step, a byte of each at a time. Only the bytes that differ between the
// palette's entries are looked up, and each such byte only once: a byte that every entry shares
// is that byte, and a byte that equals an earlier one in every entry is that one's lookup.
// Against four stores at a time in V8, the rows take 0.58 times as long with one lookup, 0.80
// with two (a picture's palette: the shade of red, and the grey of its background in the other
// two colours), 1.12 with three and 1.44 with four.
void swizzles(const Tables &tables, Pixel *pixels, const std::uint8_t *indices, int count)
{
    const Pixel *table = tables.pixels.data();
    const auto &channels = tables.channels;
    const auto &sources = tables.byteSources;
    v128_t shared[4];
    for (int b = 0; b < 4; ++b)
        shared[b] = wasm_i8x16_splat(std::int8_t(table[0] >> (8 * b)));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const v128_t index = wasm_v128_load(indices + i);
        const v128_t quarters[4] = { index, wasm_i8x16_sub(index, wasm_i8x16_splat(16)),
                                     wasm_i8x16_sub(index, wasm_i8x16_splat(32)),
                                     wasm_i8x16_sub(index, wasm_i8x16_splat(48)) };
        v128_t bytes[4];
        for (int b = 0; b < 4; ++b) {
            const int source = sources[b];
            if (source == b)
                bytes[b] = channel(channels[b], quarters);
            else if (source == PaletteLookup::sharedByte)
                bytes[b] = shared[b];
            else // an earlier byte, by constant indices, so that the bytes stay in registers
                bytes[b] = source == 0 ? bytes[0] : source == 1 ? bytes[1] : bytes[2];
        }
        const v128_t low01 = wasm_i8x16_shuffle(bytes[0], bytes[1], 0, 16, 1, 17, 2, 18, 3, 19, 4,
                                                20, 5, 21, 6, 22, 7, 23);
        const v128_t high01 = wasm_i8x16_shuffle(bytes[0], bytes[1], 8, 24, 9, 25, 10, 26, 11, 27,
                                                 12, 28, 13, 29, 14, 30, 15, 31);
        const v128_t low23 = wasm_i8x16_shuffle(bytes[2], bytes[3], 0, 16, 1, 17, 2, 18, 3, 19, 4,
                                                20, 5, 21, 6, 22, 7, 23);
        const v128_t high23 = wasm_i8x16_shuffle(bytes[2], bytes[3], 8, 24, 9, 25, 10, 26, 11, 27,
                                                 12, 28, 13, 29, 14, 30, 15, 31);
        wasm_v128_store(pixels + i, wasm_i16x8_shuffle(low01, low23, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(pixels + i + 4,
                        wasm_i16x8_shuffle(low01, low23, 4, 12, 5, 13, 6, 14, 7, 15));
        wasm_v128_store(pixels + i + 8,
                        wasm_i16x8_shuffle(high01, high23, 0, 8, 1, 9, 2, 10, 3, 11));
        wasm_v128_store(pixels + i + 12,
                        wasm_i16x8_shuffle(high01, high23, 4, 12, 5, 13, 6, 14, 7, 15));
    }
    plain(pixels, indices, table, i, count);
}

#endif

// The plain loop over a whole row, in the shape of every path.
void plainRow(const Tables &tables, Pixel *pixels, const std::uint8_t *indices, int count)
{
    plain(pixels, indices, tables.pixels.data(), 0, count);
}

using Path = PaletteLookup::Path;
constexpr int anyPalette = 256;

#ifdef PALETTE_LOOKUP_X86
constexpr Path permutes512 { "AVX-512 permutes", CpuFeatures::fromNames(PALETTE_PERMUTES_NEEDS),
                             permutes, PaletteLookup::vectorEntries, 4 };
constexpr Path shuffles256 { "AVX2 shuffles", CpuFeatures::fromNames(PALETTE_SHUFFLES_NEEDS),
                             shuffles, PaletteLookup::vectorEntries, 4 };
#endif
#ifdef __wasm_simd128__
// The swizzles gain only where at most two bytes are looked up.
constexpr Path swizzles128 {
    "WebAssembly swizzles", {}, swizzles, PaletteLookup::vectorEntries, 2
};
#endif
#if defined(__SSE2__) || defined(__wasm_simd128__)
constexpr Path fourStores { "four stores", {}, stores4, anyPalette, 4 };
#endif
constexpr Path plainLoop { "plain", {}, plainRow, anyPalette, 4 };

constexpr const Path *builtTable[] = {
#ifdef PALETTE_LOOKUP_X86
    &permutes512, &shuffles256,
#endif
#ifdef __wasm_simd128__
    &swizzles128,
#endif
#if defined(__SSE2__) || defined(__wasm_simd128__)
    &fourStores,
#endif
    &plainLoop,
};

} // namespace

std::span<const PaletteLookup::Path *const> PaletteLookup::builtPaths()
{
    return builtTable;
}

std::span<const PaletteLookup::Path *const> PaletteLookup::availablePaths()
{
    static const std::vector<const Path *> paths
        = PathChoice::runnable(builtPaths(), CpuFeatures::detected());
    return paths;
}

PaletteLookup::PaletteLookup()
    : m_path(&PathChoice::chosen(builtPaths(), CpuFeatures::detected()))
    , m_lookUp(m_path->lookUp)
{
}

void PaletteLookup::setPath(const Path &path)
{
    m_path = &path;
    settleLookUp();
}

void PaletteLookup::setPalette(std::span<const std::uint32_t> pixels)
{
    auto &table = m_tables.pixels;
    m_size = std::min(pixels.size(), table.size());
    std::fill(std::copy_n(pixels.begin(), m_size, table.begin()), table.end(), 0u);
    for (int entry = 0; entry < vectorEntries; ++entry)
        for (int byte = 0; byte < 4; ++byte)
            m_tables.channels[byte][entry / 16][entry % 16]
                = std::uint8_t(table[entry] >> (8 * byte));
    for (int byte = 0; byte < 4; ++byte) {
        const auto begin = table.begin(), end = begin + std::ptrdiff_t(m_size);
        const auto byteOf = [byte](std::uint32_t pixel) {
            return pixel >> (8 * byte) & 0xffu;
        };
        if (std::all_of(begin, end,
                        [&](std::uint32_t pixel) { return byteOf(pixel) == byteOf(*begin); })) {
            m_tables.byteSources[byte] = sharedByte;
            continue;
        }
        int source = 0;
        while (source < byte && m_tables.channels[source] != m_tables.channels[byte])
            ++source;
        m_tables.byteSources[byte] = std::uint8_t(source);
    }
    settleLookUp();
}

void PaletteLookup::settleLookUp()
{
    int lookedUp = 0;
    for (int byte = 0; byte < 4; ++byte)
        lookedUp += m_tables.byteSources[byte] == byte;
    const auto paths = builtPaths();
    const CpuFeatures present = CpuFeatures::detected();
    auto path = std::find(paths.begin(), paths.end(), m_path);
    while (path + 1 != paths.end()
           && (std::size_t((*path)->mostEntries) < m_size || (*path)->mostLookedUpBytes < lookedUp
               || !present.contains((*path)->needs)))
        ++path;
    m_lookUp = (*path)->lookUp;
}
