// The icon picture: at most sixteen colours, a transparent outside, and the blue curve.
#include "shell/icon/app_icon_picture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(AppIconPicture, UsesAtMostSixteenColours) {
    // Whole 32-bit values are collected, so the same colour with a different alpha counts
    // separately and the transparent outside uses up one of the sixteen.
    std::set<std::uint32_t> colours;
    int blue = 0;
    for (int y = 0; y < appIconSize; ++y) {
        for (int x = 0; x < appIconSize; ++x) {
            const std::uint32_t pixel = appIconPixel(x, y);
            colours.insert(pixel);
            blue += pixel == 0xff0000ffu;
        }
    }
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GT(blue, 20);
    // The top byte of a pixel is its alpha: 0 is transparent, 0xff opaque.
    EXPECT_EQ(appIconPixel(0, 0) >> 24, 0u) << "rounded corners are transparent";
    EXPECT_EQ(appIconPixel(16, 16) >> 24, 0xffu);
}

TEST(AppIconPicture, OutsideThePictureIsTransparent) {
    EXPECT_EQ(appIconPixel(-1, 5), 0u);
    EXPECT_EQ(appIconPixel(5, appIconSize), 0u);
}

}  // namespace
