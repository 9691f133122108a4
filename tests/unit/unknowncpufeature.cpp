// A path that names a CPU feature the detection does not know: this must not compile.
#include "cpufeatures.h"

constexpr CpuFeatures needs = CpuFeatures::fromNames("avx2,avx512vnni");
