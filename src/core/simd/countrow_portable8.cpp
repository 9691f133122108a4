// The AVX-512 path's arithmetic on any CPU: eight lanes, each multiply-add rounded once by the C
// library's fma. Slow, and never chosen for drawing; it is there so that the kernel as AVX-512
// runs it is checked on every machine, AVX-512 or not.
#include "kernelpath.h"
#include "layer_portable.h"

constexpr int inFlight = 1;
KERNEL_PATH(portable8Path, "portable 8-lane", inFlight, PortableLayer<8, Fusion::Fused>)
