// The picture of the application icon as plain pixel data, shared by the program (icon
// resource 101) and by the build step that writes the installed PNG file.
#pragma once

#include <cstdint>

inline constexpr int appIconSize = 32;

// The pixel at (x, y) as 0xAARRGGBB; transparent outside the picture.
std::uint32_t appIconPixel(int x, int y);
