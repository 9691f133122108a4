#pragma once

#include "color.h"

enum class BrushStyle { Solid, Clear };

// What an erase fills with. A clear brush fills nothing.
struct TBrush
{
    BrushStyle Style = BrushStyle::Solid;
    TColor Color = clWhite;
};
