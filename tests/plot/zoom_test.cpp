// Reading values off a drawing and zooming it, without windows: the inverse of the mapping, the
// digits of a written limit, the ranges of a rubber band, a wheel step and a pan, the history.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "document/number_fields.h"
#include "plot/limit_text.h"
#include "plot/plot_layout.h"
#include "plot/zoom.h"
#include "plot/zoom_history.h"
#include "tests/plot/thousand_by_eight_hundred.h"

namespace {

// The last member matches the decades between the limits: 2 from 1 to 100 and 3 from 1 to 1000.
// The linear scales built in these tests give 0 there.
const AxisScale logOneToHundred{1, 100, true, 2};
const AxisScale logOneToThousand{1, 1000, true, 3};

TEST(InverseMapping, GivesTheValuesAtKnownPositions) {
    struct Case {
        const char* shows;
        AxisScale scale;
        bool vertical;
        double position;
        double value;
    } cases[] = {
        {"left edge", linear, false, 100, -10},
        {"middle column", linear, false, 500, 0},
        {"between pixels", linear, false, 300.5, -4.9875},
        {"log X: the middle is one decade up", logOneToHundred, false, 500, 10},
        {"log X: the right edge is the last label", logOneToHundred, false, 900, 100},
        {"bottom row", linear, true, 700, -10},
        {"top row", linear, true, 100, 10},
        {"log Y: the real value, not its logarithm", logOneToThousand, true, 400, std::pow(10.0, 1.5)},
    };
    // Only the layout of this drawing is used; the scale comes from each case, so one drawing
    // serves linear and logarithmic axes.
    DrawnGraph d = drawing(linear, linear);
    for (const Case& c : cases) {
        double value = c.vertical ? yAtRow(d.layout, c.scale, c.position) : xAtColumn(d.layout, c.scale, c.position);
        // The tolerance is relative for values above 1 and absolute below, since a relative one
        // would demand an exact result at the expected value 0.
        EXPECT_NEAR(value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << c.shows;
        double back = c.vertical ? rowOfY(d.layout, c.scale, value) : columnOfX(d.layout, c.scale, value);
        EXPECT_NEAR(back, c.position, 1e-9) << c.shows << ": the forward mapping takes it back";
    }
}

TEST(InverseMapping, AgreesWithTheMappingTheCurvesUse) {
    DrawnGraph d = drawing(logOneToHundred, logOneToThousand);
    // A step of 37 does not divide the 800 columns evenly, so the samples fall on varied fractions
    // of a decade rather than on round ones.
    for (int pixel = 100; pixel <= 900; pixel += 37) {
        double x = xAtColumn(d.layout, d.xScale, pixel);
        // Reading a value off must give what the curve was computed with at that column, so the
        // two have to agree to rounding error; the way back through mapX is allowed one pixel.
        EXPECT_DOUBLE_EQ(x, columnToX(d.layout, d.xScale, pixel)) << pixel;
        EXPECT_NEAR(mapX(d.layout, d.xScale, x), pixel, 1) << pixel;
    }
    for (int row = 100; row <= 700; row += 41) {
        double y = yAtRow(d.layout, d.yScale, row);
        EXPECT_NEAR(mapY(d.layout, d.yScale, y), row, 1) << row;
    }
}

// Digits are added until the text is close enough. For 2.4371 with a tolerance of 0.003, "2.4" is
// 0.0371 off and "2.44" only 0.0029, so it stops there; at 0.001 it takes "2.437". On a
// logarithmic axis the distance is that of the logarithms: "3.16" is about 0.0003 decades from
// 3.16227766, while "3.2" is about 0.005 away and too far for 0.0025.
TEST(FormatLimit, WritesTheFewestDigitsThatStayWithinTheTolerance) {
    struct Case {
        const char* shows;
        double value;
        bool logarithmic;
        double tolerance;
        const char* text;
    } cases[] = {
        {"a pixel of 0.025 rounds a near miss", 2.4999999871, false, 0.025, "2.5"},
        {"a finer pixel keeps a digit more", 2.4371, false, 0.003, "2.44"},
        {"and one more again", 2.4371, false, 0.001, "2.437"},
        {"whole numbers stay whole", -7.0, false, 0.025, "-7"},
        {"large values keep their digits", 1234567.0, false, 1.0, "1234567"},
        {"small values use an exponent with a capital E", 1.5e-7, false, 1e-9, "1.5E-07"},
        {"an edge within a pixel of zero is zero", -1e-7, false, 0.025, "0"},
        {"a log axis measures in decades", 99.99, true, 0.0025, "100"},
        {"a log axis keeps what a decade-pixel needs", 3.16227766, true, 0.0025, "3.16"},
        {"at most ten digits", 1.0 / 3.0, false, 1e-30, "0.3333333333"},
    };
    for (const Case& c : cases) {
        char text[limitTextSize];
        int length = formatLimit(c.value, c.logarithmic, c.tolerance, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.shows;
        // The returned length counts the characters without the terminating null.
        EXPECT_EQ(length, static_cast<int>(std::string(c.text).size())) << c.shows;
    }
}

TEST(FormatLimit, IgnoresADecimalCommaLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned before.
    std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char text[limitTextSize];
    formatLimit(2.4999999871, false, 0.025, text, sizeof text);
    // Restored before the check, so that neither the check nor later tests run with the decimal
    // comma.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(text, "2.5");
}

TEST(BandRanges, TheRectangleEdgesBecomeTheLimits) {
    DrawnGraph d = drawing(linear, linear);
    RangeValues values;
    RangeTexts texts;
    // Drawn from bottom right to top left: the order of the corners does not matter.
    ASSERT_TRUE(bandRanges(d, 700, 550, 300, 250, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "-5");
    EXPECT_EQ(texts.xMax, "5");
    EXPECT_EQ(texts.yMin, "-5");
    EXPECT_EQ(texts.yMax, "5");
    EXPECT_TRUE(texts.hasY);

    // Off the round numbers: one pixel is 0.025 in X and 1/30 in Y.
    ASSERT_TRUE(bandRanges(d, 317, 263, 651, 611, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "-4.6");   // -4.575
    EXPECT_EQ(texts.xMax, "3.77");   // 3.775
    EXPECT_EQ(texts.yMin, "-7");     // -7.0333
    EXPECT_EQ(texts.yMax, "4.6");    // 4.5667
}

TEST(BandRanges, SmallBandsAreClicks) {
    DrawnGraph d = drawing(linear, linear);
    RangeValues values;
    // Both sides have to reach 5 pixels: a band 100 pixels long but 4 across still counts as a
    // click. The second case runs upwards, so the size is measured without regard to direction.
    EXPECT_FALSE(bandRanges(d, 300, 300, 304, 400, values)) << "4 pixels wide";
    EXPECT_FALSE(bandRanges(d, 300, 300, 400, 296, values)) << "4 pixels high";
    EXPECT_TRUE(bandRanges(d, 300, 300, 305, 305, values)) << "5 pixels both ways";
    // Equal limits leave a span of zero, and no column then stands for a value of its own, so the
    // band is refused whatever its size.
    DrawnGraph unmapped = drawing(AxisScale{3, 3, false, 0}, linear);
    EXPECT_FALSE(bandRanges(unmapped, 300, 300, 400, 400, values)) << "an empty X range maps nothing";
}

TEST(BandRanges, WithTheYAutoScaleOnOnlyXIsWritten) {
    DrawnGraph d = drawing(linear, AxisScale{-10, 90, false, 0}, true);
    RangeValues values;
    RangeTexts texts;
    ASSERT_TRUE(bandRanges(d, 300, 250, 700, 550, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    // The band itself is accepted, but its Y limits are marked as not to be written, so that
    // zooming X leaves the automatic Y range in charge.
    EXPECT_FALSE(texts.hasY);
    EXPECT_EQ(texts.xMin, "-5");
    EXPECT_EQ(texts.xMax, "5");
}

TEST(ZoomRanges, TheValueUnderThePointerStaysUnderIt) {
    DrawnGraph d = drawing(linear, linear);
    RangeValues values;
    RangeTexts texts;
    // At x = -5, y = 5; zooming in by 1.25 keeps 0.8 of the span.
    ASSERT_TRUE(zoomRanges(d, 300, 250, 1 / wheelZoomFactor, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "-9");
    EXPECT_EQ(texts.xMax, "7");
    EXPECT_EQ(texts.yMin, "-7");
    EXPECT_EQ(texts.yMax, "9");
    // Built from the numeric limits and not from the texts, whose rounding would be far larger
    // than the 1e-12 allowed below.
    DrawnGraph zoomed = drawing(AxisScale{values.xMin, values.xMax, false, 0}, AxisScale{values.yMin, values.yMax, false, 0});
    EXPECT_NEAR(xAtColumn(zoomed.layout, zoomed.xScale, 300), -5, 1e-12);
    EXPECT_NEAR(yAtRow(zoomed.layout, zoomed.yScale, 250), 5, 1e-12);

    // Zooming out again by 1.25 about the same point gives the first ranges back.
    ASSERT_TRUE(zoomRanges(zoomed, 300, 250, wheelZoomFactor, values));
    EXPECT_NEAR(values.xMin, -10, 1e-12);
    EXPECT_NEAR(values.xMax, 10, 1e-12);
}

TEST(ZoomRanges, ALogarithmicAxisZoomsInDecades) {
    DrawnGraph d = drawing(logOneToHundred, linear);
    RangeValues values;
    RangeTexts texts;
    // At x = 10, halving two decades gives one decade centred on 10.
    ASSERT_TRUE(zoomRanges(d, 500, 400, 0.5, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "3.16");
    EXPECT_EQ(texts.xMax, "31.6");
}

TEST(ZoomRanges, LogarithmicLimitsStayPositive) {
    DrawnGraph d = drawing(logOneToHundred, logOneToThousand);
    // The scales reach from strong zooms in to extreme zooms out, and the columns include both
    // edges, where one limit stays put and the other takes the whole change.
    for (double scale : {1.25, 10.0, 1e3, 1e6, 1e-6}) {
        for (int column : {100, 101, 500, 899, 900}) {
            RangeValues values;
            RangeTexts texts;
            // A refused zoom is an acceptable outcome here and is skipped; the rule is that a
            // range which is accepted has positive limits. The order matters, as rangeTextsOf
            // needs the values zoomRanges has filled in.
            if (!zoomRanges(d, column, 400, scale, values) || !rangeTextsOf(d, values, texts)) continue;
            // The texts are read back instead of looking at the doubles, since a limit could be
            // positive as a number and still become zero once written and read.
            for (const std::string& text : {texts.xMin, texts.xMax, texts.yMin, texts.yMax})
                EXPECT_GT(readDecimal(text.c_str()), 0) << text << " at scale " << scale << ", column " << column;
        }
    }
    RangeValues values;
    EXPECT_FALSE(zoomRanges(d, 500, 400, 1e6, values)) << "a million times two decades is past any double";
}

TEST(PanRanges, TheGraphFollowsThePointer) {
    DrawnGraph d = drawing(linear, linear);
    RangeValues values;
    RangeTexts texts;
    // 80 pixels right is 2 in X; 60 pixels down is 2 in Y.
    ASSERT_TRUE(panRanges(d, 80, 60, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "-12");
    EXPECT_EQ(texts.xMax, "8");
    EXPECT_EQ(texts.yMin, "-8");
    EXPECT_EQ(texts.yMax, "12");
}

TEST(PanRanges, ALogarithmicAxisMovesByDecadesAndStaysPositive) {
    DrawnGraph d = drawing(logOneToHundred, linear);
    RangeValues values;
    RangeTexts texts;
    // 400 pixels left is one decade up.
    ASSERT_TRUE(panRanges(d, -400, 0, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "10");
    EXPECT_EQ(texts.xMax, "1000");
    // This pan starts from the original range again, not from the one just moved. 4000 pixels at
    // 400 per decade are ten decades down, which takes 1 to 1E-10 and 100 to 1E-8.
    ASSERT_TRUE(panRanges(d, 4000, 0, values));
    ASSERT_TRUE(rangeTextsOf(d, values, texts));
    EXPECT_EQ(texts.xMin, "1E-10");
    EXPECT_GT(readDecimal(texts.xMax.c_str()), 0);
}

TEST(RangeTexts, LimitsThatReadAsOneNumberAreRefused) {
    // A span of 1e-12 at 1 needs more than ten digits to tell its ends apart.
    DrawnGraph d = drawing(AxisScale{1, 1 + 1e-9, false, 0}, linear);
    RangeValues values;
    RangeTexts texts;
    // The zoom still succeeds, as doubles can hold the two limits apart. It is rangeTextsOf that
    // refuses, so callers must check both results before they use the texts.
    ASSERT_TRUE(zoomRanges(d, 500, 400, 1e-3, values));
    EXPECT_FALSE(rangeTextsOf(d, values, texts));
}

// The drawing the next paint makes of zoomed ranges: the limits as the fields read them back.
DrawnGraph redrawn(const RangeTexts& texts, int steps) {
    // Going through the texts carries their rounding into the next drawing, so repeated zooms
    // build up the same differences as limits that are written to fields and read again.
    DrawnGraph d = drawing(AxisScale{readDecimal(texts.xMin.c_str()), readDecimal(texts.xMax.c_str()), false, 0},
                           AxisScale{readDecimal(texts.yMin.c_str()), readDecimal(texts.yMax.c_str()), false, 0});
    d.xSteps = d.ySteps = steps;
    return d;
}

TEST(ZoomRanges, AZoomOrPanWhoseSpanIsNotAFiniteDoubleIsNotTaken) {
    // Each limit of 1E+308 is a double, their span is not.
    DrawnGraph wide = drawing(AxisScale{-8E307, 8E307, false, 0}, linear);
    RangeValues values;
    RangeTexts texts;
    // The span here is 1.6E308; times 1.25 it would be 2E308, above the largest double of about
    // 1.8E308. Zooming in shrinks it to 1.28E308, which still fits.
    EXPECT_FALSE(zoomRanges(wide, 500, 400, wheelZoomFactor, values)) << "a wheel step out";
    EXPECT_TRUE(zoomRanges(wide, 500, 400, 1 / wheelZoomFactor, values)) << "in is fine";
    EXPECT_FALSE(panRanges(drawing(AxisScale{-1.7E308, 1.7E308, false, 0}, linear), 0, 0, values) &&
                 rangeTextsOf(wide, values, texts))
        << "a range typed that way is not panned";
    // Each X limit fits a double, but their difference of 2E308 does not, so rangeTextsOf has to
    // check the span itself and cannot rely on the limits being finite.
    EXPECT_FALSE(rangeTextsOf(wide, RangeValues{-1E308, 1E308, -10, 10}, texts)) << "nor written";

    // Wheel steps out from the default graph, each drawn from the fields it wrote, stop where the
    // span would stop being finite; every range taken has finite labels.
    DrawnGraph d = redrawn(RangeTexts{"-10", "10", "-10", "10"}, 4);
    int taken = 0;
    // The span grows by 1.25 a step, from 20 to about 1.8E308, which takes roughly 3170 steps; the
    // bounds of 3000 and 5000 enclose that. The limit of 5000 in the condition also ends the loop
    // should no zoom ever be refused.
    while (taken < 5000 && zoomRanges(d, 300, 250, wheelZoomFactor, values) && rangeTextsOf(d, values, texts)) {
        d = redrawn(texts, 4);
        ASSERT_TRUE(std::isfinite(d.xScale.maximum - d.xScale.minimum)) << "after " << taken << " steps";
        ASSERT_TRUE(std::isfinite(d.yScale.maximum - d.yScale.minimum)) << "after " << taken << " steps";
        ++taken;
    }
    EXPECT_GT(taken, 3000) << "out to the largest spans";
    EXPECT_LT(taken, 5000) << "and no further";
}

// With 4 steps an axis has five labels, and they must all read differently. Between 1.0001 and
// 1.0005 the labels are 0.0001 apart and stay distinct; between 1.00705035 and 1.007050355 the
// whole span is 5e-9, and all five read 1.00705. The fifth member of RangeTexts is given only
// where Y is not written.
TEST(LabelsTellApart, AZoomStopsWhereAdjacentLabelsWouldReadTheSame) {
    struct Case {
        const char* shows;
        RangeTexts texts;
        bool logarithmicX;
        int steps;
        bool apart;
    } cases[] = {
        {"the default graph", {"-10", "10", "-10", "10"}, false, 4, true},
        {"five X labels all 1.00705", {"1.00705035", "1.007050355", "-10", "10"}, false, 4, false},
        {"Y labels all 1.9798", {"-10", "10", "1.979800001", "1.979800002"}, false, 4, false},
        {"one step whose two ends read alike", {"1.000001", "1.000002", "-10", "10"}, false, 1, false},
        {"digits enough for each label", {"1.0001", "1.0005", "-10", "10"}, false, 4, true},
        {"Y not written (auto scale on) is not checked", {"-10", "10", "1.979800001", "1.979800002", false}, false, 4,
         true},
        {"a logarithmic axis's labels always differ", {"1.00705035", "1.007050355", "-10", "10"}, true, 4, true},
        {"no labels at all (negative steps)", {"1.00705035", "1.007050355", "-10", "10"}, false, -1, true},
    };
    for (const Case& c : cases) {
        // The drawing supplies the kind of axis and the number of steps; the limits under test are
        // those in the texts.
        DrawnGraph d = drawing(c.logarithmicX ? logOneToHundred : linear, linear);
        d.xSteps = d.ySteps = c.steps;
        EXPECT_EQ(labelsTellApart(d, c.texts), c.apart) << c.shows;
    }
}

TEST(LabelsTellApart, SmallBandsZoomInUntilTheLabelsWouldRepeatAndNoFurther) {
    // A band of 20 x 20 pixels in the middle of the frame, again and again, as a user would. The
    // limits could still be written when the labels stop telling their values apart: without the
    // stop the zoom would go on into labels that all read the same.
    DrawnGraph d = redrawn(RangeTexts{"-10", "10", "-10", "10"}, 4);
    int taken = 0;
    for (;; ++taken) {
        // Ends the test if the labels never repeat, since the loop has no other bound.
        ASSERT_LT(taken, 100) << "the zoom stops at some point";
        RangeValues values;
        RangeTexts texts;
        // Both calls must still succeed in the round that ends the loop, which shows that the
        // label check is what stops the zoom and not a refused range. A band of 20 pixels narrows
        // X by 40 and Y by 30 each time.
        ASSERT_TRUE(bandRanges(d, 490, 390, 510, 410, values) && rangeTextsOf(d, values, texts)) << "after " << taken;
        // Leaves before the redraw and the increment, so taken counts accepted zooms alone.
        if (!labelsTellApart(d, texts)) break;
        d = redrawn(texts, 4);
    }
    EXPECT_GE(taken, 3);
}

TEST(ZoomHistoryTest, StepsBackInOrderAndForgetsTheOldest) {
    ZoomHistory history;
    RangeTexts out;
    EXPECT_FALSE(history.pop(out));
    // Pushes five steps more than fit, numbered from 0 to depth + 4. The oldest five, 0 to 4, drop
    // out, the size stays at depth, and the newest comes back first.
    for (int i = 0; i < static_cast<int>(ZoomHistory::depth) + 5; ++i) {
        RangeTexts step;
        step.xMin = std::to_string(i);
        history.push(step);
    }
    EXPECT_EQ(history.size(), ZoomHistory::depth);
    ASSERT_TRUE(history.pop(out));
    EXPECT_EQ(out.xMin, std::to_string(ZoomHistory::depth + 4));
    ASSERT_TRUE(history.pop(out));
    EXPECT_EQ(out.xMin, std::to_string(ZoomHistory::depth + 3));
}

}  // namespace
