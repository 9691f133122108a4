#pragma once

// What every instruction set's layer shares. The x86 vector types are GCC vectors too, so the
// plain arithmetic (+, -, *, comparisons) is written once, in the kernel, with operators; a layer
// adds only what its instruction set does better or differently: a fused multiply-add, a sign
// mask in one instruction, a masked load.
//
// A layer derives from VectorLayer<itself, its lanes> and may hide any of these
// with its own. Everything has internal linkage: each path's file builds its own copy for its
// own instruction set.

#include "escapepath.h"
#include "juliaconstants.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// Whether a layer's multiply-add rounds once or twice.
enum class Fusion { Unfused, Fused };

// GCC vectors of a double, and of its bits, per lane; the x86 types __m128d, __m256d and __m512d
// are these.
template<int lanes>
struct VectorTypes
{
    typedef double Doubles __attribute__((vector_size(8 * lanes)));
    typedef std::int64_t Bits __attribute__((vector_size(8 * lanes)));
};

// A double as a template argument. Not every compiler takes a double there (clang before 18
// does not); every one takes a class that holds its bits.
struct DoubleConstant
{
    std::uint64_t bits;
    constexpr DoubleConstant(double value)
        : bits(__builtin_bit_cast(std::uint64_t, value))
    {
    }
    constexpr double value() const { return __builtin_bit_cast(double, bits); }
};

// A byte per lane, in a general register: where layers without masks keep their counts.
template<int lanes>
using LaneBytes = std::conditional_t<(lanes <= 4), std::uint32_t, std::uint64_t>;

// Bit i of the lane bits to the low bit of byte i.
template<int lanes>
inline LaneBytes<lanes> laneBytes(unsigned bits)
{
    static_assert(lanes <= 8, "a byte of a 64-bit word for each lane");
    if constexpr (lanes <= 4) {
        // From a table: one load, which x86 folds into the add of the counts, in place of a
        // multiply and a mask. The counts of the visible grid take 0.985-0.99 times as long
        // through SSE2, 0.99 through AVX2 and through WebAssembly SIMD in V8; in 32-bit x86
        // code, 0.90-0.92 through AVX2 and 1.01-1.02 through SSE2.
        static constexpr auto table = [] {
            std::array<std::uint32_t, 1u << lanes> bytes {};
            for (unsigned set = 0; set < bytes.size(); ++set)
                for (int i = 0; i < lanes; ++i)
                    bytes[set] |= (set >> i & 1u) << 8 * i;
            return bytes;
        }();
        return table[bits & (table.size() - 1)];
    } else {
        // The bits copied to every byte, bit i kept in byte i, and each byte's bit carried to
        // its top by adding 0x7f, which no byte can carry out of.
        const std::uint64_t spread = (bits * 0x0101010101010101ull) & 0x8040201008040201ull;
        return ((spread + 0x7f7f7f7f7f7f7f7full) >> 7) & 0x0101010101010101ull;
    }
}

template<typename Layer, int laneCount>
struct VectorLayer
{
    using Vector = typename VectorTypes<laneCount>::Doubles;
    using Bits = typename VectorTypes<laneCount>::Bits;
    static constexpr int lanes = laneCount;
    static_assert(sizeof(Vector) == 8 * lanes, "a double per lane");

    // Every lane `value`, kept as one object in read-only data: read from there as an
    // instruction's memory operand, a constant needs neither a register nor a stack slot, where
    // each count stored nearby would hold up its reloads.
    template<DoubleConstant value>
    static Vector constant()
    {
        static constexpr Vector splat = Vector {} + value.value();
        return splat;
    }

    static Vector broadcast(double value) { return Vector {} + value; }

    // Whatever the instruction set needs before a row's first vector operation.
    static void beginRow() { }

    // a × b + c. Rounded twice here; a layer whose instruction set fuses rounds once. The kernel's
    // bound holds for both.
    static Vector multiplyAdd(Vector a, Vector b, Vector c) { return a * b + c; }

    // c − a × b, in the same arithmetic as multiplyAdd.
    static Vector negatedMultiplyAdd(Vector a, Vector b, Vector c)
    {
        if constexpr (Layer::fused)
            return Layer::multiplyAdd(-a, b, c);
        else
            return c - a * b;
    }

    // The lesser of a and b, and b wherever they are equal or either is NaN: minpd's rule. GCC
    // compiles this to a compare and a blend where b is a constant; x86 layers use minpd itself.
    static Vector minimum(Vector a, Vector b) { return a < b ? a : b; }

    // chosen in the lanes set in running, otherwise in the others: what a mask register's merge
    // does in the same instruction.
    template<typename Running>
    static Vector where(Running running, Vector chosen, Vector otherwise)
    {
        for (int i = 0; i < lanes; ++i)
            if (!(unsigned(running) >> i & 1))
                chosen[i] = otherwise[i];
        return chosen;
    }

    // minimum(a, b) in the lanes set in running, b in the others.
    template<typename Running>
    static Vector minimumWhere(Running running, Vector a, Vector b)
    {
        return where(running, Layer::minimum(a, b), b);
    }

    // Where running: the lesser of |a| and |b|, as +0 when both are zero; where one is a quiet
    // NaN, the other, and a NaN where either is a signalling one, as x86's vrangepd has it.
    // Elsewhere a.
    template<typename Running>
    static Vector leastMagnitudeWhere(Running running, Vector a, Vector b)
    {
        const Vector magnitudeA = Layer::absolute(a), magnitudeB = Layer::absolute(b);
        Vector least = Layer::minimum(magnitudeA, magnitudeB);
        const auto signalling = [](double value) {
            const auto bits = __builtin_bit_cast(std::uint64_t, value);
            return value != value && !(bits >> 51 & 1);
        };
        for (int i = 0; i < lanes; ++i) {
            if (signalling(a[i]) || signalling(b[i]))
                least[i] = a[i] + b[i];
            else if (magnitudeA[i] != magnitudeA[i])
                least[i] = magnitudeB[i];
            else if (magnitudeB[i] != magnitudeB[i])
                least[i] = magnitudeA[i];
        }
        return where(running, least, a);
    }

    // Where running: a × b + c, as multiplyAdd rounds it. Elsewhere a.
    template<typename Running>
    static Vector multiplyAddWhere(Running running, Vector a, Vector b, Vector c)
    {
        return where(running, Layer::multiplyAdd(a, b, c), a);
    }

    static Vector absolute(Vector value)
    {
        return reinterpret_cast<Vector>(reinterpret_cast<Bits>(value) & INT64_MAX);
    }

    // Bit i set where lane i's sign bit is.
    static unsigned signBits(Vector value)
    {
        const Bits bits = reinterpret_cast<Bits>(value);
        unsigned mask = 0;
        for (int i = 0; i < lanes; ++i)
            mask |= unsigned(bits[i] < 0) << i;
        return mask;
    }

    // Bit i set where a <= b in lane i; never where either is NaN.
    static unsigned lessOrEqualBits(Vector a, Vector b)
    {
        return Layer::signBits(reinterpret_cast<Vector>(a <= b));
    }

    // Which lanes of a vector still run, and the steps each has taken: a bit per lane and a byte
    // per lane in general registers, beside the vectors. A layer with mask registers keeps them
    // there instead. Either way the values are the same; only where they live differs.
    using Running = unsigned;
    using Counts = LaneBytes<lanes>;
    // Whether Running is a mask register, so that each operation "where running" is one
    // instruction.
    static constexpr bool runningInMask = false;

    static Running allRunning() { return (1u << lanes) - 1; }
    // The lanes of running whose value has its sign bit set.
    static Running keepSigned(Running running, Vector value)
    {
        return running & Layer::signBits(value);
    }
    static Counts noCounts() { return 0; }
    // One more step for each running lane.
    static Counts countRunning(Counts counts, Running running)
    {
        return counts + laneBytes<lanes>(running);
    }
    // Counts of one past the step limit lowered to it, a byte at a time: adding 127 - stepLimit
    // sets a byte's top bit where it exceeds the limit, and carries out of none.
    static Counts limitCounts(Counts counts)
    {
        constexpr Counts lowBits = Counts(0x0101010101010101ull);
        constexpr Counts overLimit = lowBits * (127 - JuliaConstants::stepLimit);
        return counts - ((counts + overLimit) >> 7 & lowBits);
    }
    // Stores the counts of columns first .. first + lanes - 1 that lie before count, those of the
    // lanes set in uncertain as EscapeKernel::uncertain.
    static void storeCounts(Counts counts, unsigned uncertain, int first, int count,
                            std::uint8_t *out)
    {
        static_assert(EscapeKernel::uncertain == 0xff, "an uncertain lane's byte is all ones");
        const Counts packed = counts | laneBytes<lanes>(uncertain) * 0xffu;
        if (first + lanes <= count) {
            __builtin_memcpy(out + first, &packed, lanes);
            return;
        }
        for (int i = 0; first + i < count; ++i)
            out[first + i] = std::uint8_t(packed >> (8 * i));
    }

    // Lanes 0 .. available - 1 from values, the rest `padding`; reads nothing past what is
    // available.
    static Vector loadPadded(const double *values, int available, double padding)
    {
        Vector vector;
        if (available >= lanes) {
            std::memcpy(&vector, values, sizeof vector);
            return vector;
        }
        vector = broadcast(padding);
        for (int i = 0; i < available; ++i)
            vector[i] = values[i];
        return vector;
    }
};

} // namespace
