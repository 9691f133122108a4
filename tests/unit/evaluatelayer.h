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
    LayerResults results;
    for (std::size_t i = 0; i + lanes <= cases.a.size(); i += lanes) {
        const Vector a = load(&cases.a[i]), b = load(&cases.b[i]), c = load(&cases.c[i]);
        keep(results.multiplyAdd, Layer::multiplyAdd(a, b, c));
        keep(results.negatedMultiplyAdd, Layer::negatedMultiplyAdd(a, b, c));
        keep(results.minimum, Layer::minimum(a, b));
        keep(results.absolute, Layer::absolute(a));
        results.signBits.push_back(Layer::signBits(a));
        results.lessOrEqualBits.push_back(Layer::lessOrEqualBits(a, b));
    }
    for (int available = 0; available <= lanes + 1; ++available)
        keep(results.loadPadded,
             Layer::loadPadded(cases.readableEnd - available, available, 100.0));
    return results;
}

} // namespace
