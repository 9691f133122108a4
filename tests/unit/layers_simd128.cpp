#include "layercases.h"
// The whole web build is built for SIMD128: its baseline.
#include "evaluatelayer.h"
#include "layer_simd128.h"

LayerResults evaluateSimd128(const LayerCases &cases)
{
    return evaluateLayer<Simd128Layer>(cases);
}
