#pragma once

// Opens a path's file (countrow_*.cpp): everything from outside that the kernel uses, then the
// path's instruction set for all that follows, then the kernel. KERNEL_FEATURES, the path's CPU
// features in GCC's names, and KERNEL_NEEDS, those and any family of cores the path is meant
// for, come from the build's list of paths (src/core/CMakeLists.txt); both are left undefined
// for the build's baseline. Everything the kernel defines has internal linkage, so
// no copy built for one CPU can stand in for another's at link time.

#include "escapepath.h"
#include "juliaconstants.h"
#include "kernelpathtable.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#ifdef KERNEL_FEATURES
#define KERNEL_PRAGMA(text) _Pragma(#text)
#define KERNEL_TARGET(features) KERNEL_PRAGMA(GCC target(features))
KERNEL_TARGET(KERNEL_FEATURES)
#else
#define KERNEL_FEATURES ""
#endif
// What the CPU must have to run the path: its features, and any family of cores it is meant for.
#ifndef KERNEL_NEEDS
#define KERNEL_NEEDS KERNEL_FEATURES
#endif

#include "kernel.h"

namespace {

// The source is the file whose definition calls this.
template<typename Layer, int inFlight>
constexpr EscapeKernel::Path kernelPath(const char *name, const char *source = __builtin_FILE())
{
    return { name, CpuFeatures::fromNames(KERNEL_NEEDS), Layer::lanes,
             Kernel<Layer, inFlight>::countRow, source };
}

} // namespace

// KERNEL_PATH(identifier, name, inFlight, layer) defines the path EscapeKernel::identifier: the
// kernel over the layer, with that many vectors in flight. A build that measures the kernel's
// choices defines KERNEL_PATH itself before this header is read, to build other variants of the
// same kernel from the same files.
#ifndef KERNEL_PATH
#define KERNEL_PATH(identifier, name, inFlight, ...)                                               \
    const EscapeKernel::Path EscapeKernel::identifier = kernelPath<__VA_ARGS__, inFlight>(name);
#endif
