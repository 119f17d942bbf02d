// The icon pictures as plain pixel data: the application's, shared by the program (icon resource
// 101) and by the build step that writes the installed PNG files, and the graph file type's.
#pragma once

#include <cstdint>

inline constexpr int appIconSize = 32;

// The pixel at (x, y) as 0xAARRGGBB; transparent outside the picture.
std::uint32_t appIconPixel(int x, int y);

// The graph file type's icon, a page showing a graph, in the same colours and the same terms.
std::uint32_t fileTypeIconPixel(int x, int y);
