// WebAssembly SIMD128: two lanes, one vector in flight. The whole web build is built for it.
// The engines have sixteen vector registers and keep no constant in memory operands: with a
// second vector in flight, V8 and JavaScriptCore spill and reload constants and state in the loop.
// The grid's counts run back to back are faster all the same, but a press, which follows the
// engine's painting of the last picture, is slower: 1.65-1.76 times the native press against
// 1.30-1.37 in Chromium, 1.78-1.85 against 1.46-1.49 in WebKit, alike in Firefox.
#include "kernelpath.h"
#include "layer_simd128.h"

constexpr int inFlight = 1;
KERNEL_PATH(simd128Path, "SIMD128", inFlight, Simd128Layer)
