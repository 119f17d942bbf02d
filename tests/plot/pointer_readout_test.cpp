// The readout of a drawing at a device position: the values under the pointer on linear and
// logarithmic axes, and the snap to a function curve with its name.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/evaluator.h"
#include "plot/pointer_readout.h"
#include "tests/plot/thousand_by_eight_hundred.h"

namespace {

TEST(PointerReadout, ShowsTheValuesUnderThePointer) {
    struct Case {
        const char* shows;
        AxisScale x, y;
        int column, row;
        const char* text;
    } cases[] = {
        {"the middle of a linear frame", linear, linear, 500, 400, "x = 0   y = 0"},
        {"a quarter across and up", linear, linear, 300, 250, "x = -5   y = 5"},
        {"the frame's corner", linear, linear, 900, 100, "x = 10   y = 10"},
        {"log X: the real value", AxisScale{1, 100, true, 2}, linear, 500, 400, "x = 10   y = 0"},
        {"log Y: the real value", linear, AxisScale{0.01, 100, true, 4}, 500, 250, "x = 0   y = 10"},
        {"log values in %G form", AxisScale{1, 1e8, true, 8}, linear, 900, 400, "x = 1E+008   y = 0"},
    };
    for (const Case& c : cases) {
        Readout readout;
        ASSERT_TRUE(readoutAt(drawing(c.x, c.y), c.column, c.row, readout)) << c.shows;
        EXPECT_FALSE(readout.snapped) << c.shows;
        EXPECT_EQ(readoutText(readout), c.text) << c.shows;
    }
}

TEST(PointerReadout, NothingOutsideTheFrameOrOnAnUnmappedDrawing) {
    DrawnGraph d = drawing(linear, linear);
    Readout readout;
    EXPECT_FALSE(readoutAt(d, 99, 400, readout)) << "left of the frame";
    EXPECT_FALSE(readoutAt(d, 500, 701, readout)) << "below the frame";
    EXPECT_TRUE(readoutAt(d, 100, 700, readout)) << "on the frame's corner";
    d.mapped = false;
    EXPECT_FALSE(readoutAt(d, 500, 400, readout));
}

TEST(PointerReadout, SnapsToTheNearestCurveWithinSixPixels) {
    DrawnGraph d = drawing(linear, linear);
    d.mainFunctions = {"x^2-10", "x"};
    // At x = 2 (column 580) the parabola is at -6 (row 580), the line at 2 (row 340).
    struct Case {
        const char* shows;
        int row;
        bool snapped;
        const char* text;
    } cases[] = {
        {"on the parabola", 580, true, "x = 2   y = -6   x^2-10"},
        {"six rows above it", 574, true, "x = 2   y = -6   x^2-10"},
        {"near the line", 343, true, "x = 2   y = 2   x"},
        {"ten rows from the line is eight from its slope: the pointer's own y", 350, false, "x = 2   y = 1.66667"},
        {"seven rows below the parabola, whose slope is three rows a column, is 2.2 pixels from its "
         "drawing: the value at the nearest point of it",
         587, true, "x = 1.94   y = -6.2364   x^2-10"},
    };
    for (const Case& c : cases) {
        Readout readout;
        ASSERT_TRUE(readoutAt(d, 580, c.row, readout)) << c.shows;
        EXPECT_EQ(readout.snapped, c.snapped) << c.shows;
        EXPECT_EQ(readoutText(readout), c.text) << c.shows;
    }
}

TEST(PointerReadout, SnapsToASteepCurveAsToAFlatOne) {
    // 100x rises 75 rows a column: 0.1 across X is 4 columns and 10 in Y. Beside it, its value at
    // the pointer's own column is far off the range; the drawn line is a few pixels away.
    DrawnGraph d = drawing(linear, linear);
    d.mainFunctions = {"100*x"};
    struct Case {
        const char* shows;
        int column, row;
        bool snapped;
    } cases[] = {
        {"three columns right of it at y = 5", 505, 250, true},
        {"five columns left of it at y = -5", 493, 550, true},
        {"where it crosses the zero line", 500, 400, true},
        {"eight columns away", 510, 250, false},
    };
    for (const Case& c : cases) {
        Readout readout;
        ASSERT_TRUE(readoutAt(d, c.column, c.row, readout)) << c.shows;
        EXPECT_EQ(readout.snapped, c.snapped) << c.shows;
        if (!c.snapped) continue;
        EXPECT_EQ(readout.curveName, "100*x") << c.shows;
        EXPECT_DOUBLE_EQ(readout.y, 100 * readout.x) << c.shows << ": a point of the curve";
        EXPECT_NEAR(rowOfY(d.layout, d.yScale, readout.y), c.row, 1) << c.shows << ": beside the pointer";
    }
}

TEST(PointerReadout, NamesCurvesAsTheGraphDoes) {
    DrawnGraph d = drawing(linear, linear);
    d.mainFunctions = {"k*x"};
    d.sweep = Sweep{3, 0, 1};
    d.sweepLegend = true;
    d.comparisonFunctions = {"5"};
    Readout readout;
    // At x = 5 (column 700) the sweep gives 0, 2.5 and 5; the comparison curve lies at 5 too and
    // is drawn later, on top.
    ASSERT_TRUE(readoutAt(d, 700, rowOfY(d.layout, d.yScale, 2.5), readout));
    EXPECT_EQ(readoutText(readout), "x = 5   y = 2.5   k*x, k=0.5");
    ASSERT_TRUE(readoutAt(d, 700, 250, readout));
    EXPECT_EQ(readoutText(readout), "x = 5   y = 5   CE's 5, k=1");
}

TEST(PointerReadout, NamesASweptCurveAtZeroAsTheLegendDoes) {
    // k = -0.7 + 1.2 * 7 / 12 is 1.11022E-016; the legend and the readout both say k=0.
    const Sweep sweep{13, -0.7, 0.5};
    EXPECT_EQ(curveReadoutName("k*x", false, true, sweepValue(sweep, 7), sweepSpacing(sweep)), "k*x, k=0");
    EXPECT_EQ(curveReadoutName("k*x", false, true, sweepValue(sweep, 8), sweepSpacing(sweep)), "k*x, k=0.1");
}

TEST(PointerReadout, CurvesOffTheRangeOrUndefinedAreNotSnappedTo) {
    DrawnGraph d = drawing(linear, linear);
    d.mainFunctions = {"x^3", "1/0", "sqrt(x-3)"};
    errorReported = 0;
    Readout readout;
    // x = 2: x^3 = 8 lies at row 160; 1/0 is the error marker; sqrt has a domain error, whose
    // message must not show while the pointer moves.
    ASSERT_TRUE(readoutAt(d, 580, 160, readout));
    EXPECT_EQ(readoutText(readout), "x = 2   y = 8   x^3");
    // x = 1.5: x^3 leaves the range 26 columns to the right.
    ASSERT_TRUE(readoutAt(d, 560, 100, readout));
    EXPECT_FALSE(readout.snapped) << "1/0 runs along the top edge but has no value there";
    EXPECT_EQ(errorReported, 0) << "the domain error is not reported";
    // x = 4 (column 660): x^3 = 64 lies above the range and runs along the top edge.
    ASSERT_TRUE(readoutAt(d, 660, 102, readout));
    EXPECT_FALSE(readout.snapped);
}

}  // namespace

namespace {

// A parametric or polar curve is snapped to where its path passes the pointer, and the readout
// names t there; an implicit curve or a region is no curve to snap to.
TEST(PointerReadout, SnapsToParametricAndPolarCurvesAndNamesT) {
    // The circle of radius 5: its top, x = 0 and y = 5 at t = pi/2, is at column 500, row 250.
    struct Case {
        const char* item;
        bool snapped;
    } cases[] = {
        {"param:5*cos(t),5*sin(t)", true},
        {"polar:5", true},
        {"param:5*cos(t),5*sin(t),pi,2*pi", false},  // the lower half only
        {"implicit:x^2+y^2-25", false},
    };
    for (const Case& c : cases) {
        DrawnGraph d = drawing(linear, linear);
        d.mainFunctions = {c.item};
        Readout readout;
        ASSERT_TRUE(readoutAt(d, 500, 253, readout)) << c.item;
        EXPECT_EQ(readout.snapped, c.snapped) << c.item;
        EXPECT_EQ(readout.hasParameter, c.snapped) << c.item;
        if (!c.snapped) continue;
        EXPECT_NEAR(readout.t, 1.5707963, 0.01) << c.item;
        EXPECT_NEAR(readout.x, 0, 0.05) << c.item;
        EXPECT_NEAR(readout.y, 5, 0.01) << c.item;
        EXPECT_NE(readoutText(readout).find("   t = 1.57"), std::string::npos) << readoutText(readout);
        EXPECT_NE(readoutText(readout).find(c.item), std::string::npos) << readoutText(readout);
        double distance = 0;
        EXPECT_TRUE(distanceToDrawnCurve(d, c.item, 0, 500, 253, distance)) << c.item;
        EXPECT_NEAR(distance, 3, 0.1) << c.item;
    }
}

}  // namespace
