/*
 * Evaluates layer cases on Sse2Layer and on four forms of PortableLayer; each function fixes one
 * instantiation of evaluateLayer and returns its results.
 */
#include "evaluatelayer.h"
#include "layer_portable.h"
#include "layer_sse2.h"
#include "layercases.h"

// SSE2 is this build's baseline, as the portable layers' is.
LayerResults evaluateSse2(const LayerCases &cases)
{
    return evaluateLayer<Sse2Layer>(cases);
}

LayerResults evaluatePortable8Fused(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<8, Fusion::Fused>>(cases);
}

LayerResults evaluatePortable4Fused(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<4, Fusion::Fused>>(cases);
}

// Takes the same 4 as evaluatePortable4Fused, so the two differ only in Fusion.
LayerResults evaluatePortable4(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<4, Fusion::Unfused>>(cases);
}

LayerResults evaluatePortable2(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<2, Fusion::Unfused>>(cases);
}
