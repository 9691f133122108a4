#pragma once

// Every operation of a layer over the cases. Opens the file that evaluates one layer, after
// layercases.h and its KERNEL_FEATURES, as kernelpath.h opens a path's file.

#include "kernelpath.h"
#include "layercases.h"

#include <cstring>

namespace {

template<typename Layer>
LayerResults evaluateLayer(const LayerCases &cases)
{
    using Vector = typename Layer::Vector;
    constexpr int lanes = Layer::lanes;
    const auto load = [](const double *values) {
        Vector vector;
        std::memcpy(&vector, values, sizeof vector);
        return vector;
    };
    const auto keep = [](std::vector<std::uint64_t> &into, Vector vector) {
        std::uint64_t bits[lanes];
        std::memcpy(bits, &vector, sizeof bits);
        into.insert(into.end(), bits, bits + lanes);
    };
    using Running = typename Layer::Running;
    constexpr unsigned allLanes = (1u << lanes) - 1;
    // A pattern of lanes for each n, every one for small n.
    const auto pattern = [](unsigned n) {
        return Running((n * 0x9e3779b1u >> 7 ^ n) & allLanes);
    };
    LayerResults results;
    for (std::size_t i = 0; i + lanes <= cases.a.size(); i += lanes) {
        const Vector a = load(&cases.a[i]), b = load(&cases.b[i]), c = load(&cases.c[i]);
        keep(results.multiplyAdd, Layer::multiplyAdd(a, b, c));
        keep(results.negatedMultiplyAdd, Layer::negatedMultiplyAdd(a, b, c));
        keep(results.minimum, Layer::minimum(a, b));
        keep(results.multiplyAddWhere, Layer::multiplyAddWhere(pattern(unsigned(i) + 2), a, b, c));
        keep(results.minimumWhere, Layer::minimumWhere(pattern(unsigned(i) + 1), a, b));
        keep(results.leastMagnitudeWhere,
             Layer::leastMagnitudeWhere(pattern(unsigned(i) + 3), a, b));
        keep(results.absolute, Layer::absolute(a));
        results.signBits.push_back(Layer::signBits(a));
        results.lessOrEqualBits.push_back(Layer::lessOrEqualBits(a, b));
        results.keepSigned.push_back(unsigned(Layer::keepSigned(pattern(unsigned(i)), a)));
    }
    typename Layer::Counts counts = Layer::noCounts();
    // No further than a byte holds: a count never passes the step limit, 50, by more than one.
    for (unsigned step = 0; step < 120; ++step) {
        counts = Layer::countRunning(counts, step % 3 ? pattern(step) : Layer::allRunning());
        for (int available = 0; available <= lanes + 1; ++available) {
            std::uint8_t stored[lanes + 2];
            std::memset(stored, 0x5a, sizeof stored);
            // The lanes start at column 1, so that column 0 must stay as it was too.
            Layer::storeCounts(counts, pattern(step + 1), 1, 1 + available, stored);
            results.storedCounts.insert(results.storedCounts.end(), stored, stored + lanes + 2);
        }
    }
    // Every count up to one past the limit, the most a lane reaches, in each lane: lane i joins
    // after (i + rotation) mod lanes steps.
    for (int rotation = 0; rotation < lanes; ++rotation) {
        counts = Layer::noCounts();
        for (int step = 0; step <= JuliaConstants::stepLimit; ++step) {
            unsigned joined = 0;
            for (int i = 0; i < lanes; ++i)
                joined |= unsigned((i + rotation) % lanes <= step) << i;
            counts = Layer::countRunning(counts, Running(joined));
            std::uint8_t limited[lanes];
            Layer::storeCounts(Layer::limitCounts(counts), 0, 0, lanes, limited);
            results.limitedCounts.insert(results.limitedCounts.end(), limited, limited + lanes);
        }
    }
    for (int available = 0; available <= lanes + 1; ++available)
        keep(results.loadPadded,
             Layer::loadPadded(cases.readableEnd - available, available, 100.0));
    return results;
}

} // namespace
