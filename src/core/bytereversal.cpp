/*
 * Reverses bytes by taking blocks from the source's end and writing each, reversed, from the
 * output's start onward. availableWays() probes the CPU once, and the three-argument reverseCopy()
 * passes the first way on that list to the four-argument one, which picks the routine. The vector
 * routines share byBlocks(), which hands inputs shorter than one block to byWords().
 */
#include "bytereversal.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#define BYTE_REVERSAL_X86 1
#endif

namespace ByteReversal {
namespace {

// For 11 bytes, source bytes 3 to 10 go out as one swapped word, then 2, 1 and 0 singly. An empty
// range writes nothing.
void byWords(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out)
{
    while (last - first >= 8) {
        last -= 8;
        std::uint64_t word;
        // Copied through memcpy because neither pointer need be aligned to eight bytes.
        std::memcpy(&word, last, sizeof word);
        word = __builtin_bswap64(word);
        std::memcpy(out, &word, sizeof word);
        out += 8;
    }
    while (last != first)
        *out++ = *--last;
}

// One block of bytes reversed. Through memory, not by value: a vector wider than the build's
// baseline passed by value would change the calling convention. Always inlined into a function
// built for the block's instruction set, where the shuffle becomes one.
template<typename Block, std::size_t... index>
[[gnu::always_inline]] inline void copyBlockReversed(const std::uint8_t *from, std::uint8_t *to,
                                                     std::index_sequence<index...>)
{
    Block block;
    std::memcpy(&block, from, sizeof block);
    // For 16 bytes the indices run 15, 14, down to 0. They all stay below the block's size, so the
    // second operand, needed only by the builtin's form, is never picked.
    const Block reversed = __builtin_shufflevector(block, block, (sizeof(Block) - 1 - index)...);
    std::memcpy(to, &reversed, sizeof reversed);
}

template<int bytes>
[[gnu::always_inline]] inline void byBlocks(const std::uint8_t *first, const std::uint8_t *last,
                                            std::uint8_t *out)
{
    typedef std::uint8_t Block __attribute__((vector_size(bytes)));
    constexpr auto indices = std::make_index_sequence<bytes> {};
    // The overlapping last copy needs a full block of source, so shorter inputs cannot take that
    // path.
    if (last - first < bytes) {
        byWords(first, last, out);
        return;
    }
    // Both ends are kept for the last copy. With 40 bytes and 16-byte blocks, the loop writes
    // output 0 to 31 and leaves source 0 to 7; source 0 to 15 then goes to output 24 to 39,
    // repeating 24 to 31.
    const std::uint8_t *const head = first;
    std::uint8_t *const end = out + (last - first);
    while (last - first >= bytes) {
        last -= bytes;
        copyBlockReversed<Block>(last, out, indices);
        out += bytes;
    }
    // The bytes left over end the copy: the first block of the source, reversed, ends it, over
    // bytes the loop has written already with the same values.
    if (last != first)
        copyBlockReversed<Block>(head, end - bytes, indices);
}

#ifdef BYTE_REVERSAL_X86
// Runs only on a CPU with SSSE3, since the whole function is built for it; the caller has to
// choose an available way.
[[gnu::target("ssse3")]] void byShuffles16(const std::uint8_t *first, const std::uint8_t *last,
                                           std::uint8_t *out)
{
    byBlocks<16>(first, last, out);
}

[[gnu::target("avx2")]] void byShuffles32(const std::uint8_t *first, const std::uint8_t *last,
                                          std::uint8_t *out)
{
    byBlocks<32>(first, last, out);
}
#elif defined(__wasm_simd128__)
void byShuffles16(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out)
{
    byBlocks<16>(first, last, out);
}
#endif

} // namespace

std::span<const Way> availableWays()
{
    static const std::vector<Way> ways = [] {
        std::vector<Way> available;
#ifdef BYTE_REVERSAL_X86
        // The checks below read CPU data that may not be set up yet if this runs early in
        // start-up.
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            available.push_back(Way::Shuffles32);
        if (__builtin_cpu_supports("ssse3"))
            available.push_back(Way::Shuffles16);
#elif defined(__wasm_simd128__)
        available.push_back(Way::Shuffles16);
#endif
        // Added unconditionally, so the list is never empty and front() is always valid.
        available.push_back(Way::Words);
        return available;
    }();
    return ways;
}

const char *name(Way way)
{
    switch (way) {
    case Way::Words:
        return "words";
    case Way::Shuffles16:
        return "16-byte shuffles";
    case Way::Shuffles32:
        return "32-byte shuffles";
    }
    return "";
}

void reverseCopy(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out)
{
    // Chosen on the first call and kept for later ones.
    static const Way fastest = availableWays().front();
    reverseCopy(fastest, first, last, out);
}

void reverseCopy(Way way, const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out)
{
    switch (way) {
#if defined(BYTE_REVERSAL_X86) || defined(__wasm_simd128__)
    case Way::Shuffles16:
        byShuffles16(first, last, out);
        return;
#endif
#ifdef BYTE_REVERSAL_X86
    case Way::Shuffles32:
        byShuffles32(first, last, out);
        return;
#endif
    // Takes Words, and also a way this build has no routine for, such as Shuffles32 under
    // WebAssembly.
    default:
        byWords(first, last, out);
        return;
    }
}

} // namespace ByteReversal
