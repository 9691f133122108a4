// WebAssembly SIMD128: two lanes, two vectors in flight. The whole web build is built for it.
// The engines have sixteen vector registers and keep no constant in memory operands, so with a
// second vector in flight V8 and JavaScriptCore spill and reload constants and state in the loop;
// it is faster all the same, once an engine has compiled the larger loop in its last tier, which
// takes tens of presses. Against the native SSE2 press, as bench_web warms each engine until its
// press stops getting faster: with one in flight Chromium 1.55-1.58, Firefox 1.40-1.44, WebKit
// 1.49; with two 1.33-1.44, 1.30-1.35 and 1.41-1.42; with three 1.46-1.52, 1.33-1.35 and
// 1.61-1.62. (After five presses only, one had measured faster.)
#include "kernelpath.h"
#include "layer_simd128.h"

constexpr int inFlight = 2;
KERNEL_PATH(simd128Path, "SIMD128", inFlight, Simd128Layer)
