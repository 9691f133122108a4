// AVX-512 on AMD family 1Ah (Zen 5): four vectors in flight, im² formed once a step. There the
// chain through re takes 8 cycles a step, which two vectors in flight cannot hide; four, with
// the shorter step, make the counts of the visible grid take 0.90 times as long as the AVX-512
// path's. With two in flight the same change is slower (1.16 times as long), so it goes with
// four. No other family was measured: elsewhere the AVX-512 path keeps two, the form every
// AVX-512 CPU was measured with.
#include "kernelpath.h"
#include "layer_avx512.h"

constexpr int inFlight = 4;
KERNEL_PATH(avx512Zen5Path, "AVX-512 for Zen 5", inFlight, SquaringImOnce<Avx512Layer>)
