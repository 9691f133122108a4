// CPUs other than x86: the compiler's own vectors (NEON on AArch64), two lanes.
#include "kernelpath.h"
#include "layer_portable.h"

constexpr int inFlight = 2;
KERNEL_PATH(portablePath, "portable", inFlight, PortableLayer<2, Fusion::Unfused>)
