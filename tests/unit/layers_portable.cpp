/*
 * Runs the shared cases through the portable layer at the lane counts of the vector layers. Four
 * lanes come both fused and unfused, since AVX2 is compared in both forms.
 */
#include "evaluatelayer.h"
#include "layer_portable.h"
#include "layercases.h"

// The portable layers, at the build's baseline.
LayerResults evaluatePortable8Fused(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<8, Fusion::Fused>>(cases);
}

LayerResults evaluatePortable4Fused(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<4, Fusion::Fused>>(cases);
}

LayerResults evaluatePortable4(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<4, Fusion::Unfused>>(cases);
}

LayerResults evaluatePortable2(const LayerCases &cases)
{
    return evaluateLayer<PortableLayer<2, Fusion::Unfused>>(cases);
}
