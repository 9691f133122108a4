/*
 * Runs the shared cases through the AVX2 layer, once with fused multiply-add and once without.
 */
#include "evaluatelayer.h"
#include "layer_avx2.h"
#include "layercases.h"

LayerResults evaluateAvx2(const LayerCases &cases)
{
    return evaluateLayer<Avx2Layer<Fusion::Fused>>(cases);
}

LayerResults evaluateAvx2WithoutFma(const LayerCases &cases)
{
    return evaluateLayer<Avx2Layer<Fusion::Unfused>>(cases);
}
