#pragma once

#include <optional>
#include <string>

// What a driver is told to make, decoded once from the stored layout: every size and place in
// 96-DPI units of the window's client area, every text UTF-8.

struct Bounds
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds &) const = default;
};

struct ClientSize
{
    int width = 0;
    int height = 0;
    bool operator==(const ClientSize &) const = default;
};

// A top-level window: its class (TForm1) and stored name (Form1), caption, client size, and the
// place of its outer frame on the screen where the layout gives one.
struct WindowLayout
{
    std::string className;
    std::string name;
    std::string title;
    ClientSize client;
    std::optional<int> left;
    std::optional<int> top;
};

// A push button: tabOrder 0 is the one that takes the focus when the window is shown.
struct ButtonLayout
{
    std::string name;
    Bounds bounds;
    std::string caption;
    std::string accessibleName;
    std::string accessibleDescription;
    int tabOrder = 0;
};

// A paint area, a picture to screen readers.
struct PaintAreaLayout
{
    std::string name;
    Bounds bounds;
    std::string accessibleName;
    std::string accessibleDescription;
};
