// The arithmetic of AVX-512 for Zen 5 on any CPU: eight lanes, each multiply-add rounded once by
// the C library's fma, and im² formed once a step. Never chosen for drawing; it is there so that
// the kernel as Zen 5 runs it is checked on every machine, Zen 5 or not.
#include "kernelpath.h"
#include "layer_portable.h"

constexpr int inFlight = 1;
KERNEL_PATH(portable8SquaringPath, "portable 8-lane, squaring im once", inFlight,
            SquaringImOnce<PortableLayer<8, Fusion::Fused>>)
