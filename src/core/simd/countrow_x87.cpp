// 32-bit x86 without SSE2: the x87 unit, lane by lane. Its excess precision and its precision
// control change no bound: each operation still rounds by at most u, or less.
#include "kernelpath.h"
#include "layer_portable.h"

// The x87 stack holds little, but four independent orbits hide its latencies best: measured
// faster than one, two or three.
constexpr int inFlight = 4;
KERNEL_PATH(x87Path, "x87", inFlight, PortableLayer<2, Fusion::Unfused>)
