// An icon picture drawn at another size, for the icon theme's fixed sizes.
#pragma once

#include <cstdint>
#include <vector>

// The smallest and largest size drawn.
inline constexpr int iconMinimumSize = 1;
inline constexpr int iconMaximumSize = 1024;

// The 32 x 32 picture given by `pixel` (0xAARRGGBB at x, y) drawn at size x size pixels, row by
// row. Each pixel is the mean of the picture's pixels under it, weighted by the area they cover
// and by their alpha, so whole multiples of 32 repeat every pixel exactly and smaller sizes blend
// without dark fringes at the transparent edge. Empty for a size outside the range.
std::vector<std::uint32_t> scaledIcon(std::uint32_t (*pixel)(int x, int y), int size);
