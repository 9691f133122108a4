#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// A part of a window's client area with no window of its own, which a screen reader is told of
// as a graphic: its name, its description, and where it lies in device pixels of the client.
struct AccessibleGraphic
{
    std::string name;
    std::string description;
    RECT client {};
};

// What a window shows of such parts.
class AccessibleGraphics
{
public:
    virtual std::size_t graphicCount() const = 0;
    virtual AccessibleGraphic graphic(std::size_t index) const = 0;

protected:
    ~AccessibleGraphics() = default;
};
