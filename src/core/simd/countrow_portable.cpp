// CPUs other than x86: the compiler's own vectors (NEON on AArch64), two lanes.
#include "kernelpath.h"
#include "layer_portable.h"

constexpr int inFlight = 2;
const EscapeKernel::Path EscapeKernel::portablePath
    = kernelPath<PortableLayer<2, Fusion::Unfused>, inFlight>("portable");
