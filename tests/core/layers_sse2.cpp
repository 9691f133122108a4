/*
 * Evaluates the given cases on Sse2Layer, with KERNEL_FEATURES defined before evaluatelayer.h.
 */
#include "layercases.h"
#define KERNEL_FEATURES "sse2"
#include "evaluatelayer.h"
#include "layer_sse2.h"

LayerResults evaluateSse2(const LayerCases &cases)
{
    return evaluateLayer<Sse2Layer>(cases);
}
