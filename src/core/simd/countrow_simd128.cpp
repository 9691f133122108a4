// WebAssembly SIMD128: two lanes, two vectors in flight. The whole web build is built for it.
// Without fused multiply-adds, each step waits on three roundings in a row, so one vector alone
// leaves the engine's vector units idle; a second one hides them. Measured in the three engines
// the tests drive, the grid's counts with two in flight take 0.89 of the time of one in Chromium
// 156 and Firefox ESR 153, and 0.93 in WebKitGTK 2.50 (Node 20's older V8 shows no difference).
#include "kernelpath.h"
#include "layer_simd128.h"

constexpr int inFlight = 2;
KERNEL_PATH(simd128Path, "SIMD128", inFlight, Simd128Layer)
