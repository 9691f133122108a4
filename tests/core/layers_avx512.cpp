/*
 * Evaluates the given cases on Avx512Layer, with KERNEL_FEATURES defined before evaluatelayer.h.
 */
#include "layercases.h"
#define KERNEL_FEATURES "avx2,fma,avx512f,avx512dq"
#include "evaluatelayer.h"
#include "layer_avx512.h"

LayerResults evaluateAvx512(const LayerCases &cases)
{
    return evaluateLayer<Avx512Layer>(cases);
}
