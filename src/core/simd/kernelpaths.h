#pragma once

#include "escapekernel.h"

// The paths built for this CPU family, each defined in its countrow_*.cpp.
namespace EscapeKernel {

#if defined(__x86_64__) || defined(__i386__)
extern const Path avx512Path;
extern const Path avx2Path;
extern const Path avx2WithoutFmaPath;
extern const Path sse2Path;
#endif
#if defined(__i386__)
extern const Path x87Path;
#endif
#if !defined(__x86_64__) && !defined(__i386__)
extern const Path portablePath;
#endif
#if JULIA_HAVE_PORTABLE8
extern const Path portable8Path;
#endif

} // namespace EscapeKernel
