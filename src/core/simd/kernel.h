#pragma once

// The escape-count kernel, written once over an instruction set's layer (layer_*.h) and built
// once per path (countrow_*.cpp).
//
// Each lane iterates the start point in double arithmetic and carries a bound E on |w − z|, the
// distance in the complex plane from the orbit w of the exact code (64-bit intermediates, stored
// as doubles) to its own z. E starts at 0: the start values are exact. With u = 2^-53:
//
// [test] The exact code steps while T = RE(RE(w_re²) + RE(w_im²)) < 16, RE rounding to 64
// bits, so |T − |w|²| <= 2^-62 |w|². Here d = re·re + (im·im − 16), rounded at most three
// times (twice where the layer fuses and im·im is not formed apart):
// |d − (|z|² − 16)| <= u (3|z|² + 32). And ||w|² − |z|²| <= E (2|z| + E) <= g E for any
// g >= 2|z| + E. Every test meets |z| < 16.7 (the step before it was certain and inside, or it
// is the first), so the two decide alike once |d| − g E > 2^-43. Each step's slack |d| − g E
// is computed with at most two roundings and off by at most 300u; a lane is certain when the
// least slack of its whole orbit exceeds 2^-42, and uncertain otherwise. Its later steps can
// only lower that least slack: certainty never comes from steps after a lane has stopped, and
// the NaNs of their overflow are passed over by minimum's rule.
//
// [step] A certain step inside has (|z| + E)² < 16: |z|, |w| < 4. Computing
// re' = re² − (im² − cRe) and im' = 2 re·im + cIm, fused or not, im² formed apart or not,
// rounds by at most 5u|z|² + 0.88u; the exact code, by at most 2.01u|w|² + 0.78u. So
// E' <= E (2|z| + E) + 114u <= g E + 2^-44 (2^-44 is 512u). As 2|z| <= |z|² + 1 = d + 17 to
// within 2^-46, g = min(d + 17 + 2^-40, 34) + E exceeds 2|z| + E by 2^-41 or more, which
// covers the roundings of g, of g E and of g E + 2^-44. The cap at 34 is above 2|z| for every
// |z| a test meets, and keeps the bound of a lane that has escaped from outgrowing its test
// values in the steps its vector still takes; where d is NaN, minimum's rule gives the cap. A
// layer that keeps which lanes run in a mask takes the least slack over the tests of running
// lanes only, those the exact code makes: a stopped lane's bound never reaches it, and
// g = d + 17 + 2^-40 + E needs no cap, as |z|² + 1 >= 2|z| for every z, with a margin of
// (|z| − 1)² > 8 over d's rounding at the |z| near 4 or above of a test that escapes.
//
// [least] Such a layer keeps, in place of the least slack, the least |d| of a lane's tests, and
// freezes its bound once it stops, at E after its last test. E never shrinks (g >= 1), and
// E' = g E + 2^-44 rounds to no less than g E, so a least |d| above that last E + 2^-42 puts the
// slack of every test above 2^-42: one operation a step in place of three. It is the weaker test
// where a test came close early in a long orbit, whose E then grew; a lane it leaves uncertain is
// counted again with the slack of each test.
//
// The test is the sign of d, which is never −0; a lane runs while every test so far was inside.
// Its count and whether it runs live where its layer keeps them (vectorlayer.h): in general
// registers, or in mask registers where the instruction set has them, so that the vectors in
// flight keep the rest of their state in vector registers.

#include "escapepath.h"
#include "juliaconstants.h"
#include "rowdriver.h"

#include <cstdint>

namespace {

// The kernel over Layer with im² formed once a step, for both the test and the next re: one
// operation fewer, and one more rounding of each, which the derivation allows. It pays only where
// three or more vectors are in flight to hide the longer chain to the next re.
template<typename Layer>
struct SquaringImOnce : Layer
{
    static constexpr bool squaresImOnce = true;
};

template<typename Layer>
constexpr bool squaresImOnce = requires
{
    Layer::squaresImOnce;
};

// Thirty-two-bit x86 has eight vector registers, where a second vector in flight spills; each path
// says whether it gains all the same.
constexpr bool manyVectorRegisters = sizeof(void *) == 8;

// How a lane's certainty is kept, as the head of this file derives.
enum class Certificate {
    EachTest, // [test] the least slack |d| − g E of its tests
    LeastDistance, // [least] the least |d| of its tests, against E after the last
};

template<typename Layer, int vectorsInFlight,
         Certificate certificate
         = Layer::runningInMask ? Certificate::LeastDistance : Certificate::EachTest>
struct Kernel
{
    using Vector = typename Layer::Vector;
    static constexpr int lanes = Layer::lanes;
    // Vectors advanced side by side, so that one's latency hides behind the others' work.
    static constexpr int inFlight = vectorsInFlight;

    struct Orbit
    {
        Vector re, im, bound;
        Vector slack; // the least |d| − g E, or the least |d|, of every test so far
        typename Layer::Counts steps; // steps taken inside the disc
        typename Layer::Running running; // lane i set while every test of lane i was inside
        int first; // column of lane 0, or -1 when the slot holds nothing
        int taken; // steps the vector has taken
    };

    static constexpr double outsideStart = 100.0; // pads a partial vector: escapes at once
    // The derivation's constants, each named for its role; the paragraph it comes from is in
    // brackets, in the comment at the head of this file.
    // [test] A lane is certain when the least slack of its orbit exceeds this.
    static constexpr double certainSlack = 0x1p-42;
    // [step] g = min(d + growthOffset, growthCap) + E: d + 17 bounds 2|z| to within 2^-46, and
    // the 2^-40 above it covers the roundings of g, of g E and of g E + stepError.
    static constexpr double growthOffset = JuliaConstants::escapeBound + 1.0 + 0x1p-40;
    // [step] Above 2|z| for every |z| a test meets; keeps an escaped lane's bound in range.
    static constexpr double growthCap = 34.0;
    // [step] What one step's roundings add to the bound: 2^-44, 512u, above the 114u they reach.
    static constexpr double stepError = 0x1p-44;

    static void load(Orbit &orbit, const double *startRe, double startIm, int first, int count)
    {
        orbit.re = Layer::loadPadded(startRe + first, count - first, outsideStart);
        orbit.im = Layer::broadcast(startIm);
        orbit.steps = Layer::noCounts();
        orbit.running = Layer::allRunning();
        orbit.first = first;
        orbit.taken = 0;
        // One step, so that the row driver's first look comes after three: two-thirds of the
        // visible grid's points have escaped by then, and with the first look after four, its
        // vectors took 4 % more steps. The looks then fall after odd numbers of steps, so that a
        // lane still inside after the step limit tests once more: its count is lowered back to
        // the limit at the store, and the extra test can only make it uncertain, never certain.
        firstStep(orbit);
    }

    // advance() from a fresh orbit, with what it knows: every lane shares im, and the bound is 0,
    // so that the growth drops out, the slack is |d| and the next bound is the step's error:
    // the same values, bit for bit, in fewer than half the operations. Most points escape within
    // a few steps, so a vector's first step is a large share of all it takes.
    static void firstStep(Orbit &orbit)
    {
        using namespace JuliaConstants;
        const Vector re = orbit.re, im = orbit.im;
        Vector distance, nextRe;
        squares(re, im, distance, nextRe);
        orbit.re = nextRe;
        orbit.im = Layer::multiplyAdd(re, im + im, Layer::template constant<cIm>());
        orbit.slack = Layer::absolute(distance);
        orbit.running = Layer::keepSigned(orbit.running, distance);
        orbit.steps = Layer::countRunning(orbit.steps, orbit.running);
        orbit.bound = Layer::template constant<stepError>();
        ++orbit.taken;
    }

    // The test's d = re² + (im² − 16) and the next re = re² − (im² − cRe). As (re − im)(re + im)
    // + cRe, the chain that the next step waits on would be one operation shorter, but every step
    // one operation longer: 1.03-1.11 times as long on every x86 path, the vectors in flight
    // already hiding the latency it saves.
    [[gnu::always_inline]] static void squares(Vector re, Vector im, Vector &distance,
                                               Vector &nextRe)
    {
        using namespace JuliaConstants;
        if constexpr (squaresImOnce<Layer>) {
            const Vector imSquared = im * im;
            distance
                = Layer::multiplyAdd(re, re, imSquared - Layer::template constant<escapeBound>());
            nextRe = Layer::multiplyAdd(re, re, Layer::template constant<cRe>() - imSquared);
        } else {
            distance = Layer::multiplyAdd(
                re, re, Layer::multiplyAdd(im, im, Layer::template constant<-escapeBound>()));
            nextRe = Layer::multiplyAdd(
                re, re, -Layer::multiplyAdd(im, im, Layer::template constant<-cRe>()));
        }
    }

    static void advance(Orbit &orbit)
    {
        using namespace JuliaConstants;
        const Vector re = orbit.re, im = orbit.im;
        Vector distance, nextRe;
        squares(re, im, distance, nextRe);
        // im doubled, not re: the same value, and on AVX2 some 3 % faster, with fewer register
        // copies.
        const Vector nextIm = Layer::multiplyAdd(re, im + im, Layer::template constant<cIm>());

        const Vector reach = distance + Layer::template constant<growthOffset>();
        // [step] Only the tests the exact code makes count toward the least slack where a mask
        // says which lanes run: the cap, and its minimum, drop out.
        const Vector growth
            = (Layer::runningInMask ? reach
                                    : Layer::minimum(reach, Layer::template constant<growthCap>()))
            + orbit.bound;
        const Vector error = Layer::template constant<stepError>();
        if constexpr (certificate == Certificate::LeastDistance) {
            orbit.slack = Layer::leastMagnitudeWhere(orbit.running, orbit.slack, distance);
            orbit.bound = Layer::multiplyAddWhere(orbit.running, orbit.bound, growth, error);
        } else {
            const Vector slack
                = Layer::negatedMultiplyAdd(growth, orbit.bound, Layer::absolute(distance));
            orbit.slack = Layer::runningInMask
                ? Layer::minimumWhere(orbit.running, slack, orbit.slack)
                : Layer::minimum(slack, orbit.slack);
            orbit.bound = Layer::multiplyAdd(growth, orbit.bound, error);
        }
        orbit.running = Layer::keepSigned(orbit.running, distance);
        orbit.steps = Layer::countRunning(orbit.steps, orbit.running);

        orbit.re = nextRe;
        orbit.im = nextIm;
        ++orbit.taken;
    }

    static void store(const Orbit &orbit, int count, std::uint8_t *counts)
    {
        // A least |d| above the rounded E + 2^-42 lies above the exact sum as well.
        const Vector least = certificate == Certificate::LeastDistance
            ? orbit.bound + Layer::template constant<certainSlack>()
            : Layer::template constant<certainSlack>();
        const unsigned uncertain = Layer::lessOrEqualBits(orbit.slack, least);
        Layer::storeCounts(Layer::limitCounts(orbit.steps), uncertain, orbit.first, count, counts);
    }

    static int countRow(const double *startRe, double startIm, int count, std::uint8_t *counts)
    {
        Layer::beginRow();
        const int uncertain = countRowWith(Kernel {}, startRe, startIm, count, counts);
        if constexpr (certificate == Certificate::LeastDistance)
            if (uncertain != 0)
                return countAgain(startRe, startIm, count, counts);
        return uncertain;
    }

    // The columns the least distance left uncertain, through the slack of each test: on the
    // stored window, 13 of the 250,000 points counted, all of which that settles.
    static int countAgain(const double *startRe, double startIm, int count, std::uint8_t *counts)
    {
        using EachTest = Kernel<Layer, vectorsInFlight, Certificate::EachTest>;
        constexpr int batch = 64;
        double starts[batch];
        int columns[batch];
        std::uint8_t again[batch];
        int gathered = 0, uncertain = 0;
        const auto countGathered = [&] {
            uncertain += countRowWith(EachTest {}, starts, startIm, gathered, again);
            for (int i = 0; i < gathered; ++i)
                counts[columns[i]] = again[i];
            gathered = 0;
        };
        for (int column = 0; column < count; ++column) {
            if (counts[column] != EscapeKernel::uncertain)
                continue;
            starts[gathered] = startRe[column];
            columns[gathered] = column;
            if (++gathered == batch)
                countGathered();
        }
        if (gathered != 0)
            countGathered();
        return uncertain;
    }
};

} // namespace
