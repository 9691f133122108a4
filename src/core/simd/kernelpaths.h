#pragma once

#include "escapepath.h"

// Every path a build may have, each defined in its countrow_*.cpp where CMake builds that file;
// the table in escapekernel.cpp names those this CPU family builds.
namespace EscapeKernel {

extern const Path avx512Path;
extern const Path avx2Path;
extern const Path avx2WithoutFmaPath;
extern const Path sse2Path;
extern const Path simd128Path;
extern const Path x87Path;
extern const Path portablePath;
extern const Path portable8Path;

} // namespace EscapeKernel
