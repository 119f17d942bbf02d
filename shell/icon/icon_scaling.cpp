#include "shell/icon/icon_scaling.h"

#include <algorithm>

#include "shell/icon/app_icon_picture.h"

namespace {

// How much of picture pixel `from` lies under output pixel `to`, in units of 1/(32 * size) of a
// picture pixel: both are measured on a grid of 32 * size steps.
std::uint64_t overlap(int from, int to, int size) {
    const int begin = std::max(from * size, to * appIconSize);
    const int end = std::min((from + 1) * size, (to + 1) * appIconSize);
    return end > begin ? static_cast<std::uint64_t>(end - begin) : 0;
}

}  // namespace

std::vector<std::uint32_t> scaledIcon(std::uint32_t (*pixel)(int x, int y), int size) {
    if (size < iconMinimumSize || size > iconMaximumSize) return {};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size);
    const std::uint64_t area = static_cast<std::uint64_t>(appIconSize) * appIconSize;
    for (int ty = 0; ty < size; ++ty) {
        // Picture rows and columns that reach this output pixel.
        const int firstY = ty * appIconSize / size, lastY = ((ty + 1) * appIconSize - 1) / size;
        for (int tx = 0; tx < size; ++tx) {
            const int firstX = tx * appIconSize / size, lastX = ((tx + 1) * appIconSize - 1) / size;
            std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (int sy = firstY; sy <= lastY; ++sy) {
                for (int sx = firstX; sx <= lastX; ++sx) {
                    const std::uint32_t argb = pixel(sx, sy);
                    const std::uint64_t weight = overlap(sx, tx, size) * overlap(sy, ty, size) * (argb >> 24);
                    alpha += weight;
                    red += weight * ((argb >> 16) & 0xff);
                    green += weight * ((argb >> 8) & 0xff);
                    blue += weight * (argb & 0xff);
                }
            }
            std::uint32_t result = 0;
            if (alpha > 0) {
                auto mean = [alpha](std::uint64_t sum) { return static_cast<std::uint32_t>((sum + alpha / 2) / alpha); };
                const std::uint32_t a = static_cast<std::uint32_t>((alpha + area / 2) / area);
                result = a << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue);
            }
            out[static_cast<std::size_t>(ty) * size + tx] = result;
        }
    }
    return out;
}
