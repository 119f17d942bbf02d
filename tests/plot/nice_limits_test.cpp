// Zoom to Nice Limits without windows: the limits of one axis rounded outward to a step of
// 1, 2, 2.5 or 5 times a power of ten, a logarithmic axis to decades, and the texts written.
#include <gtest/gtest.h>

#include <string>

#include "plot/nice_limits.h"
#include "tests/plot/thousand_by_eight_hundred.h"

namespace {

TEST(NiceLimits, RoundsEachAxisOutwardToMultiplesOfARoundStep) {
    struct Case {
        const char* shows;
        AxisScale scale;
        int steps;
        const char* minimum;
        const char* maximum;
    } cases[] = {
        {"-13.8 .. 11.2 in 4: a step of 10", {-13.8, 11.2, false, 0}, 4, "-20", "20"},
        {"0.1 .. 9.7 in 5: a step of 2", {0.1, 9.7, false, 0}, 5, "0", "10"},
        {"1 .. 9 in 4: 2 would need five intervals, 2.5 does", {1, 9, false, 0}, 4, "0", "10"},
        {"0.3 .. 9.6 in 4: labels 0, 2.5, 5, 7.5, 10", {0.3, 9.6, false, 0}, 4, "0", "10"},
        {"nice limits stay as they are", {-10, 10, false, 0}, 4, "-10", "10"},
        {"a step of 0.25 in tenths", {0.1, 0.9, false, 0}, 4, "0", "1"},
        {"small numbers", {0.0123, 0.0456, false, 0}, 3, "0", "0.06"},
        {"spare intervals go half below and half above", {3.1, 3.4, false, 0}, 10, "3", "3.5"},
        {"but not below 0 for a range above it", {0.02, 0.3, false, 0}, 10, "0", "0.5"},
        {"nor above 0 for a range below it", {-0.3, -0.02, false, 0}, 10, "-0.5", "0"},
        {"large numbers, in the range fields' own form", {123456, 987654, false, 0}, 4, "0", "1E+06"},
        {"a reversed range stays reversed", {9.7, 0.1, false, 0}, 5, "10", "0"},
        {"no labels (steps 0) as one interval", {0.3, 0.7, false, 0}, 0, "0", "1"},
        {"logarithmic: out to whole decades", {3.16, 31.6, true, 1}, 1, "1", "100"},
        {"logarithmic decades stay", {1, 1000, true, 3}, 3, "1", "1000"},
        {"logarithmic, small and within one decade", {2E-5, 3E-5, true, 0.18}, 2, "1E-05", "1E-04"},
    };
    for (const Case& c : cases) {
        DrawnGraph d = drawing(c.scale, linear);
        d.xSteps = c.steps;
        d.ySteps = 4;
        RangeTexts texts;
        ASSERT_TRUE(niceRangeTexts(d, texts)) << c.shows;
        EXPECT_EQ(texts.xMin, c.minimum) << c.shows;
        EXPECT_EQ(texts.xMax, c.maximum) << c.shows;
        EXPECT_EQ(texts.yMin, "-10") << c.shows;
        EXPECT_EQ(texts.yMax, "10") << c.shows;
    }
}

TEST(NiceLimits, OnlyXWithTheYAutoScaleOnAndNothingPastTheLargestNumbers) {
    DrawnGraph d = drawing(AxisScale{-13.8, 11.2, false, 0}, AxisScale{-1.3, 7.4, false, 0}, true);
    d.xSteps = d.ySteps = 4;
    RangeTexts texts;
    ASSERT_TRUE(niceRangeTexts(d, texts));
    EXPECT_FALSE(texts.hasY);
    EXPECT_EQ(texts.xMin, "-20");

    double low, high;
    EXPECT_FALSE(niceLinearLimits(-1.7E308, 1.7E308, 4, low, high)) << "the span is no double";
    EXPECT_FALSE(niceLinearLimits(1E308, 1.7E308, 1, low, high)) << "the next multiple is past the largest";
    EXPECT_FALSE(niceLinearLimits(2, 2, 4, low, high)) << "an empty range";
    EXPECT_FALSE(niceDecades(1E300, 1.5E308, low, high)) << "the next decade is past the largest";
}

}  // namespace
