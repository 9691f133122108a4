#pragma once

// A half-open pixel rectangle: left <= x < right, top <= y < bottom.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    PixelRect intersected(const PixelRect &other) const;
    bool operator==(const PixelRect &) const = default;
};
