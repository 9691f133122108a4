/*
 * Runs the shared cases through the SSE2 layer for the pair list.
 */
#include "evaluatelayer.h"
#include "layer_sse2.h"
#include "layercases.h"

LayerResults evaluateSse2(const LayerCases &cases)
{
    return evaluateLayer<Sse2Layer>(cases);
}
