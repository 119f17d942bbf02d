#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/plot_layout.h"

namespace {

TEST(ToDeviceInt, TruncatesAndMarksWhatDoesNotFit) {
    struct Case {
        const char* shows;
        double value;
        int expected;
    } cases[] = {
        {"positive values truncate toward zero", 12.9, 12},
        {"negative values truncate toward zero", -12.9, -12},
        {"the largest int", 2147483647.9, 2147483647},
        {"just past the largest int", 2147483648.0, invalidDeviceInt},
        {"the smallest int", -2147483648.0, invalidDeviceInt},
        {"below the range", -3e9, invalidDeviceInt},
        {"not a number", std::nan(""), invalidDeviceInt},
        {"infinity", std::numeric_limits<double>::infinity(), invalidDeviceInt},
    };
    for (const Case& c : cases) EXPECT_EQ(toDeviceInt(c.value), c.expected) << c.shows;
}

TEST(ComputeMargin, FollowsTheLongestLinearLabel) {
    struct Case {
        const char* shows;
        int hL, wL;
        double yMin, yMax;
        int ySteps;
        int expected;
    } cases[] = {
        // "-10", "-5", "0", "5": L = 3 -> 15*20/10 + 10*5 = 80 >= 4*20
        {"default range with a 20-unit font", 20, 10, -10, 10, 4, 80},
        {"four character heights when that is larger", 30, 2, -10, 10, 4, 120},
        {"no labels below one step", 20, 10, -10, 10, -3, 80},
        // 0.000001 -> "1E-006": the layout labels do not include the maximum itself
        {"the maximum is not one of the texts", 10, 10, 0, 1e7, 1, 10 * 3 + 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeMargin(c.hL, c.wL, c.yMin, c.yMax, c.ySteps, 10000), c.expected) << c.shows;
}

TEST(ComputeMargin, FormatsNoMoreTextsThanTheLimit) {
    // 2e9 steps would format for minutes; the limit ends it after 100 texts.
    int margin = computeMargin(20, 10, 0, 1, 2000000000, 100);
    EXPECT_GE(margin, 80);
}

struct MappingFixture : ::testing::Test {
    PlotLayout layout;
    AxisScale linearX{-10, 10, false, 0};
    AxisScale linearY{-10, 10, false, 0};
    void SetUp() override {
        layout.width = 1000;
        layout.height = 800;
        layout.margin = 100;
        layout.plotWidth = 800;
        layout.plotHeight = 600;
    }
};

TEST_F(MappingFixture, LinearAxesMapByTheFormulas) {
    EXPECT_EQ(mapX(layout, linearX, -10), 100);
    EXPECT_EQ(mapX(layout, linearX, 0), 500);
    EXPECT_EQ(mapX(layout, linearX, 10), 900);
    EXPECT_EQ(mapX(layout, linearX, 20), 1300) << "mapX does not clamp";
    EXPECT_EQ(mapY(layout, linearY, 0), 400);
    EXPECT_EQ(mapY(layout, linearY, 10), 100);
    EXPECT_EQ(mapY(layout, linearY, -10), 700);
    EXPECT_DOUBLE_EQ(columnToX(layout, linearX, 500), 0);
    EXPECT_DOUBLE_EQ(columnToX(layout, linearX, 100), -10);
}

TEST_F(MappingFixture, MapYClampsToTheFrameEdges) {
    EXPECT_EQ(mapY(layout, linearY, 11), 100);
    EXPECT_EQ(mapY(layout, linearY, std::nan("")), 100);
    EXPECT_EQ(mapY(layout, linearY, std::numeric_limits<double>::infinity()), 100);
    EXPECT_EQ(mapY(layout, linearY, -std::numeric_limits<double>::infinity()), 700);
    EXPECT_EQ(mapY(layout, linearY, -11), 700);
}

TEST_F(MappingFixture, LogarithmicAxesUseTheDecadeSpan) {
    AxisScale logX{1, 50, true, 2};  // labels run to 100
    EXPECT_EQ(mapX(layout, logX, 1), 100);
    EXPECT_EQ(mapX(layout, logX, 10), 500);
    EXPECT_EQ(mapX(layout, logX, 50), toDeviceInt(std::log10(50.0) * 800 / 2 + 100));
    EXPECT_EQ(mapX(layout, logX, 0), invalidDeviceInt) << "a non-positive x has no column";
    EXPECT_NEAR(columnToX(layout, logX, 900), 100, 1e-9) << "sampling runs past the maximum to the last label";
    AxisScale logY{1, 100, true, 2};
    EXPECT_EQ(mapY(layout, logY, 10), 400);
    EXPECT_EQ(mapY(layout, logY, 0), 700) << "a y of 0 lies below the range";
}

TEST_F(MappingFixture, DegenerateScalesAreNotMapped) {
    struct Case {
        const char* shows;
        AxisScale x, y;
        int plotWidth, plotHeight;
        bool mappable;
    } cases[] = {
        {"an ordinary graph", linearX, linearY, 800, 600, true},
        {"a reversed range still maps", AxisScale{10, -10, false, 0}, linearY, 800, 600, true},
        {"an empty X range", AxisScale{3, 3, false, 0}, linearY, 800, 600, false},
        {"an empty Y range", linearX, AxisScale{5, 5, false, 0}, 800, 600, false},
        {"an infinite range", linearX, AxisScale{0, std::numeric_limits<double>::infinity(), false, 0}, 800, 600, false},
        {"a log axis with a zero span", AxisScale{10, 10, true, 0}, linearY, 800, 600, false},
        {"no room inside the frame", linearX, linearY, 0, 600, false},
        {"a negative inside", linearX, linearY, 800, -4, false},
    };
    for (const Case& c : cases) {
        PlotLayout l = layout;
        l.plotWidth = c.plotWidth;
        l.plotHeight = c.plotHeight;
        EXPECT_EQ(curvesCanBeMapped(l, c.x, c.y), c.mappable) << c.shows;
    }
}

}  // namespace
