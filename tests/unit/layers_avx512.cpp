/*
 * Runs the shared cases through the AVX-512 layer for the pair list.
 */
#include "evaluatelayer.h"
#include "layer_avx512.h"
#include "layercases.h"

LayerResults evaluateAvx512(const LayerCases &cases)
{
    return evaluateLayer<Avx512Layer>(cases);
}
