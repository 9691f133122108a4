#pragma once

#include <cstdint>

// A colour as the drawing code passes it around: red in bits 0-7, green in 8-15, blue in 16-23,
// and a zero top byte.
using TColor = std::uint32_t;

constexpr TColor RGBToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

constexpr std::uint8_t redOf(TColor color)
{
    return color & 0xff;
}
constexpr std::uint8_t greenOf(TColor color)
{
    return (color >> 8) & 0xff;
}
constexpr std::uint8_t blueOf(TColor color)
{
    return (color >> 16) & 0xff;
}

inline constexpr TColor clWhite = RGBToColor(255, 255, 255);
inline constexpr TColor clBlack = RGBToColor(0, 0, 0);
