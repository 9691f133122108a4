#include "bytereversal.h"
#include "pathchoice.h"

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

// The CPU features each vector path is built for, named once for both its function's target and
// its entry in the list of paths.
#define SHUFFLES16_NEEDS "ssse3"
#define SHUFFLES32_NEEDS "avx2"

#ifdef BYTE_REVERSAL_X86
[[gnu::target(SHUFFLES16_NEEDS)]] void byShuffles16(const std::uint8_t *first,
                                                    const std::uint8_t *last, std::uint8_t *out)
{
    byBlocks<16>(first, last, out);
}

[[gnu::target(SHUFFLES32_NEEDS)]] void byShuffles32(const std::uint8_t *first,
                                                    const std::uint8_t *last, std::uint8_t *out)
{
    byBlocks<32>(first, last, out);
}
#elif defined(__wasm_simd128__)
void byShuffles16(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out)
{
    byBlocks<16>(first, last, out);
}
#endif

#ifdef BYTE_REVERSAL_X86
constexpr Path shuffles32 { "32-byte shuffles", CpuFeatures::fromNames(SHUFFLES32_NEEDS),
                            byShuffles32 };
constexpr Path shuffles16 { "16-byte shuffles", CpuFeatures::fromNames(SHUFFLES16_NEEDS),
                            byShuffles16 };
#elif defined(__wasm_simd128__)
constexpr Path shuffles16 { "16-byte shuffles", {}, byShuffles16 };
#endif
constexpr Path words { "words", {}, byWords }; // eight bytes at a time, through a byte swap

constexpr const Path *builtTable[] = {
#ifdef BYTE_REVERSAL_X86
    &shuffles32,
#endif
#if defined(BYTE_REVERSAL_X86) || defined(__wasm_simd128__)
    &shuffles16,
#endif
    &words,
};

} // namespace

std::span<const Path *const> builtPaths()
{
    return builtTable;
}

std::span<const Path *const> availablePaths()
{
    static const std::vector<const Path *> paths
        = PathChoice::runnable(builtPaths(), CpuFeatures::detected());
    return paths;
}

void reverseCopy(const std::uint8_t *first, const std::uint8_t *last, std::uint8_t *out)
{
    static const ReverseCopy fastest
        = PathChoice::chosen(builtPaths(), CpuFeatures::detected()).reverseCopy;
    fastest(first, last, out);
}

} // namespace ByteReversal
