// The icon pictures drawn at the icon theme's sizes: whole multiples repeat every pixel, smaller
// sizes blend by area and alpha, and the file type's picture is a page of its own.
#include "shell/icon/icon_scaling.h"

#include <gtest/gtest.h>

#include "shell/icon/app_icon_picture.h"

namespace {

// A test picture: the left half opaque blue, the right half transparent.
std::uint32_t halfBlue(int x, int) { return x < appIconSize / 2 ? 0xff0000ffu : 0x00000000u; }

TEST(IconScaling, WholeMultiplesRepeatEveryPixel) {
    for (int factor : {1, 2, 4, 8}) {
        const int size = appIconSize * factor;
        const std::vector<std::uint32_t> pixels = scaledIcon(appIconPixel, size);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(pixels[y * size + x], appIconPixel(x / factor, y / factor))
                    << "size " << size << " at " << x << "," << y;
            }
        }
    }
}

TEST(IconScaling, SmallerSizesBlendByAreaWithoutDarkeningTransparentEdges) {
    // 16: each pixel is a 2 x 2 block; 31: the middle column lies half on picture column 15
    // (blue) and half on column 16 (clear).
    const std::vector<std::uint32_t> sixteen = scaledIcon(halfBlue, 16);
    EXPECT_EQ(sixteen[0], 0xff0000ffu);
    EXPECT_EQ(sixteen[15], 0u);
    const std::vector<std::uint32_t> pixels = scaledIcon(halfBlue, 31);
    const std::uint32_t middle = pixels[15];
    EXPECT_EQ(middle & 0x00ffffffu, 0x0000ffu) << "a half-clear pixel keeps its full colour";
    EXPECT_EQ(middle >> 24, 128u) << "and is half covered";
}

TEST(IconScaling, SizesOutsideTheRangeGiveNothing) {
    EXPECT_TRUE(scaledIcon(appIconPixel, 0).empty());
    EXPECT_TRUE(scaledIcon(appIconPixel, iconMaximumSize + 1).empty());
    EXPECT_EQ(scaledIcon(appIconPixel, 1).size(), 1u);
}

TEST(FileTypeIconPicture, IsAPageWithTheGraphsColours) {
    EXPECT_EQ(fileTypeIconPixel(0, 0) >> 24, 0u) << "outside the page is clear";
    EXPECT_EQ(fileTypeIconPixel(27, 3) >> 24, 0u) << "the folded corner is cut off";
    EXPECT_EQ(fileTypeIconPixel(21, 4), 0xffc0c0c0u) << "the fold";
    int blue = 0, red = 0;
    for (int y = 0; y < appIconSize; ++y) {
        for (int x = 0; x < appIconSize; ++x) {
            blue += fileTypeIconPixel(x, y) == 0xff0000ffu;
            red += fileTypeIconPixel(x, y) == 0xffff0000u;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_GT(red, 8);
}

}  // namespace
