// WebAssembly SIMD128: two lanes, two vectors in flight. The whole web build is built for it.
#include "kernelpath.h"
#include "layer_simd128.h"

constexpr int inFlight = 2;
const EscapeKernel::Path EscapeKernel::simd128Path = kernelPath<Simd128Layer, inFlight>("SIMD128");
