#pragma once

#include <span>
#include <string_view>

// The resources built into the program (the stored layouts, by the names of their classes in
// capitals: TFORM1); empty for a name it does not carry. Written by the build from resources/.
std::span<const unsigned char> embeddedResource(std::string_view name);
