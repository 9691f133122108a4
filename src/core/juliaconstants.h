#pragma once

// The fixed picture: the map z -> z² + c, its escape test and its colouring. Nothing here is
// configurable by design: every press draws the same picture.
namespace JuliaConstants {

inline constexpr double cRe = 0.11;
inline constexpr double cIm = -0.66;
inline constexpr double escapeBound = 16.0; // on re² + im², radius 4
inline constexpr double doublingFactor = 2.0;
inline constexpr int stepLimit = 50;
inline constexpr int colourFactor = 6;
inline constexpr int colourModulus = 255; // not 256: counts 43 to 49 wrap to odd shades

// The pixel step is the extended value nearest to 0.005: 0xA3D70A3D70A3D70A × 2^-71.
inline constexpr unsigned long long pixelStepSignificand = 0xA3D70A3D70A3D70AULL;
inline constexpr int pixelStepExponent = -71;

// Past this offset from the centre the start point already has re² + im² >= 16, so the
// count is 0 for every row or column beyond it.
inline constexpr int lastEscapingOffset = 800;

} // namespace JuliaConstants
