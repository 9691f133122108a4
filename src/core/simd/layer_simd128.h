#pragma once

// WebAssembly SIMD128: two lanes, plain multiplies and adds. Relaxed SIMD's fused multiply-add is
// left out: it may round once or twice, depending on the machine.

#include "vectorlayer.h"

#include <wasm_simd128.h>

namespace {

struct Simd128Layer : VectorLayer<Simd128Layer, 2>
{
    static constexpr bool fused = false;
    // pmin(b, a) is a < b ? a : b: minpd's rule, b where they are equal or either is NaN.
    static Vector minimum(Vector a, Vector b)
    {
        return Vector(wasm_f64x2_pmin(v128_t(b), v128_t(a)));
    }
    static unsigned signBits(Vector value) { return wasm_i64x2_bitmask(v128_t(value)); }
    // The engines' own sign-clearing, which reads its mask from memory; the plain and with a
    // constant makes V8 build the mask anew in three instructions at every step.
    static Vector absolute(Vector value) { return Vector(wasm_f64x2_abs(v128_t(value))); }
};

} // namespace
