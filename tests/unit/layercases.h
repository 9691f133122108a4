#pragma once

#include "cpufeatures.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Inputs for the operations of the kernel's vector layers, and what a layer made of them, so that
// two layers, each built for its own instruction set in a file of its own, can be compared bit
// for bit.
struct LayerCases
{
    // Operands, lane by lane: every rounding case of a multiply-add (exact, below, at and above
    // half an ulp, ties either way, cancellation to zero, subnormal results, overflow), the
    // special values, and random ones.
    std::vector<double> a, b, c;
    // The end of readable memory, with the values 1, 2, 3, ... just before it: a padded load
    // that reads past what it was given faults.
    const double *readableEnd = nullptr;
};

LayerCases makeLayerCases();

struct LayerResults
{
    std::vector<std::uint64_t> multiplyAdd, negatedMultiplyAdd, multiplyAddWhere, minimum,
        minimumWhere, leastMagnitudeWhere, absolute, loadPadded;
    std::vector<unsigned> signBits, lessOrEqualBits, keepSigned;
    // Counts taken over patterns of running lanes, stored with patterns of uncertain lanes and
    // of lanes past the row's end (left as 0x5a), a byte per lane.
    std::vector<std::uint8_t> storedCounts;
    // Counts up to one past the step limit, in every lane, lowered to it.
    std::vector<std::uint8_t> limitedCounts;
};

using EvaluateLayer = LayerResults (*)(const LayerCases &cases);

// What differs between two layers' results, an operation a line: nothing when they agree to the
// bit. Which NaN an operation gives when an operand is NaN, or where it makes one, is up to the
// compiler's order of operands; no NaN reaches a count, so for the multiply-adds any NaN matches
// any other.
std::vector<std::string> layerDifferences(const LayerResults &actual, const LayerResults &expected);

// Built in layers_*.cpp, each for its layer's instruction set.
LayerResults evaluateAvx512(const LayerCases &cases);
LayerResults evaluateAvx2(const LayerCases &cases);
LayerResults evaluateAvx2WithoutFma(const LayerCases &cases);
LayerResults evaluateSse2(const LayerCases &cases);
LayerResults evaluateSimd128(const LayerCases &cases);
LayerResults evaluatePortable8Fused(const LayerCases &cases);
LayerResults evaluatePortable4Fused(const LayerCases &cases);
LayerResults evaluatePortable4(const LayerCases &cases);
LayerResults evaluatePortable2(const LayerCases &cases);

// Each instruction set's layer this build has, with the portable layer of as many lanes and the
// same arithmetic, and the CPU features it needs (layerpairs.cpp).
struct LayerPair
{
    const char *name;
    EvaluateLayer layer;
    EvaluateLayer portable;
    CpuFeatures needs;
};

std::span<const LayerPair> layerPairs();
