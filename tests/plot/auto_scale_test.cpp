#include <gtest/gtest.h>

#include <cmath>

#include "expr/evaluator.h"
#include "plot/auto_scale.h"

namespace {

TEST(RoundOneDigit, RoundsOutwardToOneSignificantDigit) {
    struct Case {
        const char* shows;
        double v, up, down;
    } cases[] = {
        {"a two-digit value", 37.3, 40, 30},
        {"a negative value rounds toward its own infinities", -37.3, -30, -40},
        {"a small fraction", 0.0372, 0.04, 0.03},
        {"rounding up can add a digit", 95, 100, 90},
        {"a single digit with a fraction", 9.5, 10, 9},
        {"a single digit stays", 6, 6, 6},
        {"a negative round value stays", -10, -10, -10},
        {"six digits", 123456, 200000, 100000},
        {"zero", 0, 0, 0},
        {"past fifteen shifts the last step rounds to nearest", 1.23e20, 1e20, 1e20},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(roundUpOneDigit(c.v), c.up) << c.shows;
        EXPECT_DOUBLE_EQ(roundDownOneDigit(c.v), c.down) << c.shows;
    }
}

struct AutoScaleCase {
    const char* shows;
    std::string text;
    Sweep sweep;
    double xMin, xMax;
    double yMin, yMax;
};

TEST(AutoScaleY, CoversEverySampledCurve) {
    AutoScaleCase cases[] = {
        {"the default parabola", "x^2-10", {1, 0, 0}, -10, 10, -10, 90},
        {"the first sample is taken unrounded", "x+0.37", {1, 0, 0}, 0, 0.5, 0.37, 0.9},
        {"several functions", "x=x-50", {1, 0, 0}, -10, 10, -60, 10},
        {"the sweep widens the range", "k*x", {3, 0, 2}, -1, 1, -2, 2},
        {"a maximum below the minimum takes no sample", "x", {1, 0, 0}, 10, -10, 0, 0},
        {"a constant gives an empty range", "7", {1, 0, 0}, -10, 10, 7, 7},
        {"an empty X range takes one sample", "x+3", {1, 0, 0}, 2, 2, 5, 5},
        {"a step lost in rounding still ends the scan", "x", {1, 0, 0}, 1e16, 1e16 + 2, 1e16, 1e16},
    };
    for (const AutoScaleCase& c : cases) {
        ItemList items;
        splitItems(c.text, true, items);
        double yMin = -1, yMax = -1;
        autoScaleY(items, 0, c.sweep, FixedParameters{}, c.xMin, c.xMax, yMin, yMax);
        EXPECT_DOUBLE_EQ(yMin, c.yMin) << c.shows;
        EXPECT_DOUBLE_EQ(yMax, c.yMax) << c.shows;
    }
}

TEST(AutoScaleY, LeavesOutSamplesThatAreNotNumbers) {
    // The first curve is not a number anywhere; the second curve's first sample opens the range.
    EvalContext context;
    ASSERT_TRUE(std::isnan(evaluateExpression(context, "1E999-1E999", 0, 0, 0, 0, 0, 0)));
    ItemList items;
    splitItems("1E999-1E999=x", true, items);
    double yMin = 0, yMax = 0;
    autoScaleY(items, 0, Sweep{1, 0, 0}, FixedParameters{}, 0.37, 10, yMin, yMax);
    EXPECT_DOUBLE_EQ(yMin, 0.37);
    EXPECT_DOUBLE_EQ(yMax, 10);
}

}  // namespace
