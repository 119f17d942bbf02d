// Exact Curves on an image, pixel by pixel, against dense sampling (257 values a column, read by
// the interpreter): every pixel a sample falls in is drawn, and in a column where the function
// is continuous no drawn pixel lies more than one row beyond the samples' extent. Poles and
// jumps are not bridged, a narrow spike reaches its peak, fast oscillation fills its band, an
// undefined stretch stays empty, and a text the steps do not take is sampled with breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/curve_pens.h"
#include "plot/draw_graph.h"
#include "plot/drawn_graph.h"
#include "plot/exact_curves.h"
#include "plot/quiet_evaluation.h"
#include "tests/support/settings_window_test.h"

namespace {

constexpr int width = 640, height = 480;
constexpr int samplesPerColumn = 257;

struct Case {
    const char* name;
    const char* function;
    const char* xMin;
    const char* xMax;
    const char* yMin;
    const char* yMax;
    // Columns whose x range meets this test are not held to the one-row bound (a pole, a
    // jump, an oscillation without end): there the samples' extent is not the curve's.
    std::function<bool(double from, double to)> unbounded;
    std::vector<double> extraSamples;  // points the samples must not miss (a spike's peak)
};

bool never(double, double) { return false; }
auto near(double x0, double reach) {
    return [=](double from, double to) { return from - reach <= x0 && x0 <= to + reach; };
}

struct ExactCurvesTest : SettingsWindowTest {
    HDC dc = nullptr;
    DrawnGraph drawn;
    COLORREF curveColour0 = curveColour(0);

    void TearDown() override {
        if (dc != nullptr) testing_hooks::deleteImageDC(dc);
        SettingsWindowTest::TearDown();
    }
    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

    void draw(const Case& c, bool smooth = false) {
        set(SettingField::FunctionText, (std::string("f=") + c.function).c_str());
        set(SettingField::XMin, c.xMin);
        set(SettingField::XMax, c.xMax);
        set(SettingField::YMin, c.yMin);
        set(SettingField::YMax, c.yMax);
        if (dc != nullptr) testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(width, height);
        ViewOptions view;
        view.exactCurves = true;
        view.curveColours = true;  // the curve's colour is not the frame's blue
        view.smoothLines = smooth;
        // Silently: a domain error leaves no error behind (the test hook still records the
        // boxes that a quiet evaluation answers for itself).
        ASSERT_EQ(drawGraph(dc, width, height, false, view, &drawn), 0);
        EXPECT_EQ(errorReported, 0);
        ASSERT_TRUE(drawn.mapped);
    }
    int firstColumn() const { return drawn.layout.margin + 1; }
    int lastColumn() const { return drawn.layout.width - drawn.layout.margin - 1; }
    int topRow() const { return drawn.layout.margin + 1; }
    int bottomRow() const { return drawn.layout.height - drawn.layout.margin - 1; }
    double xAt(double column) const { return xAtColumn(drawn.layout, drawn.xScale, column); }
    int rowOf(double y) const { return pixelOf(rowOfY(drawn.layout, drawn.yScale, y)); }

    // The rows of a column in the curve's colour.
    std::vector<int> drawnRows(int column) const {
        std::vector<int> rows;
        const auto image = testing_hooks::imagePixels(dc);
        for (int row = topRow(); row <= bottomRow(); ++row)
            if (image.at(column, row) == curveColour0) rows.push_back(row);
        return rows;
    }
    // The values of the dense samples of a column (defined ones only).
    std::vector<double> samples(int column, const Case& c) const {
        std::vector<double> values;
        QuietEvaluation quiet;
        EvalContext context;
        const double from = xAt(column - 0.5), to = xAt(column + 0.5);
        auto take = [&](double x) {
            double y = interpretExpression(context, c.function, 0, x, 0, 0, 0, 0);
            if (errorReported) errorReported = 0;
            else if (y != errorMarker && !std::isnan(y)) values.push_back(y);
        };
        for (int i = 0; i < samplesPerColumn; ++i) take(from + (to - from) * i / (samplesPerColumn - 1));
        for (double x : c.extraSamples)
            if (from <= x && x <= to) take(x);
        return values;
    }

    // The dense-sampling check of the whole curve.
    void checkAgainstSamples(const Case& c) {
        int missing = 0, beyond = 0;
        for (int column = firstColumn(); column <= lastColumn(); ++column) {
            const std::vector<int> rows = drawnRows(column);
            const std::set<int> lit(rows.begin(), rows.end());
            int lowRow = 1 << 30, highRow = -(1 << 30);
            for (double y : samples(column, c)) {
                const int row = rowOf(y);
                lowRow = std::min(lowRow, row);
                highRow = std::max(highRow, row);
                if (row >= topRow() && row <= bottomRow() && !lit.count(row) && missing++ < 5)
                    ADD_FAILURE() << "column " << column << ": the sample " << y << " at row " << row << " is not drawn";
            }
            if (c.unbounded(xAt(column - 0.5), xAt(column + 0.5))) continue;
            for (int row : rows)
                if ((row < lowRow - 1 || row > highRow + 1) && beyond++ < 5)
                    ADD_FAILURE() << "column " << column << ": row " << row << " lies beyond the samples' rows "
                                  << lowRow << " to " << highRow;
        }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(beyond, 0);
    }
    // Whether any column has a pixel on both the top and the bottom row inside the frame:
    // a line across the frame.
    bool anyColumnSpansTheFrame() const {
        for (int column = firstColumn(); column <= lastColumn(); ++column) {
            const std::vector<int> rows = drawnRows(column);
            if (!rows.empty() && rows.front() == topRow() && rows.back() == bottomRow()) return true;
        }
        return false;
    }
};

TEST_F(ExactCurvesTest, EveryPixelTheCurvePassesIsDrawnAndNoneMoreThanARowBeyond) {
    const Case cases[] = {
        {"a parabola", "x^2-9", "-10", "10", "-10", "10", never, {}},
        {"a steep cubic", "x^3/5", "-10", "10", "-10", "10", never, {}},
        {"a pole between two columns' centres", "1/(x-0.0123)", "-10", "10", "-10", "10", near(0.0123, 0.1), {}},
        {"tangent's poles", "tan(x)", "-3", "3", "-10", "10", [](double a, double b) {
             return near(-1.5707963267948966, 0.05)(a, b) || near(1.5707963267948966, 0.05)(a, b);
         }, {}},
        {"a jump", "abs(x-0.0123)/(x-0.0123)", "-10", "10", "-2", "2", near(0.0123, 0.05), {}},
        {"a spike narrower than a column", "1/(1+1E8*(x-0.123456)^2)", "-10", "10", "-0.5", "1.5", never, {0.123456}},
        {"fast oscillation", "sin(1000*x)", "-10", "10", "-2", "2", never, {}},
        {"oscillation without end", "sin(1/x)", "-1", "1", "-2", "2", near(0, 0.05), {}},
        {"an undefined half", "sqrt(x)", "-10", "10", "-5", "5", never, {}},
        {"a domain error beyond 2", "asin(x/2)", "-3", "3", "-2", "2", never, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c);
        checkAgainstSamples(c);
    }
}

TEST_F(ExactCurvesTest, NeitherAPoleNorAJumpIsBridged) {
    const Case pole{"pole", "1/(x-0.0123)", "-10", "10", "-10", "10", never, {}};
    draw(pole);
    EXPECT_FALSE(anyColumnSpansTheFrame());
    // Each side runs to the frame's edge: down on the left of the pole, up on its right.
    bool downLeft = false, upRight = false;
    for (int column = firstColumn(); column <= lastColumn(); ++column) {
        const std::vector<int> rows = drawnRows(column);
        if (rows.empty()) continue;
        if (xAt(column) < 0.0123 && rows.back() == bottomRow()) downLeft = true;
        if (xAt(column) > 0.0123 && rows.front() == topRow()) upRight = true;
    }
    EXPECT_TRUE(downLeft);
    EXPECT_TRUE(upRight);

    const Case jump{"jump", "abs(x-0.0123)/(x-0.0123)", "-10", "10", "-2", "2", never, {}};
    draw(jump);
    const int plusOne = rowOf(1), minusOne = rowOf(-1);
    for (int column = firstColumn(); column <= lastColumn(); ++column)
        for (int row : drawnRows(column))
            EXPECT_TRUE(row <= plusOne + 1 || row >= minusOne - 1) << "column " << column << ", row " << row;
}

TEST_F(ExactCurvesTest, ANarrowSpikeReachesItsPeakAndTheBandOfAnOscillationIsFilled) {
    draw(Case{"spike", "1/(1+1E8*(x-0.123456)^2)", "-10", "10", "-0.5", "1.5", never, {}});
    int peakColumn = pixelOf(columnOfX(drawn.layout, drawn.xScale, 0.123456));
    std::vector<int> rows = drawnRows(peakColumn);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), rowOf(1)) << "the column of the peak is lit up to 1";
    EXPECT_EQ(rows.back(), rowOf(0)) << "and down to the baseline";

    draw(Case{"oscillation", "sin(1000*x)", "-10", "10", "-2", "2", never, {}});
    for (int column = firstColumn(); column <= lastColumn(); column += 37) {
        rows = drawnRows(column);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), rowOf(1)) << "column " << column;
        EXPECT_EQ(rows.back(), rowOf(-1)) << "column " << column;
        EXPECT_EQ(rows.size(), static_cast<size_t>(rowOf(-1) - rowOf(1) + 1)) << "a band without gaps";
    }
}

TEST_F(ExactCurvesTest, WithSmoothLinesTheStrokesCoverTheSamePixelsWhole) {
    // Between the pixels each column's stroke runs from the top of its first pixel to the
    // bottom of its last, so anti-aliasing leaves the same picture.
    for (const Case& c : {Case{"tan", "tan(x)", "-3", "3", "-10", "10", never, {}},
                          Case{"spike", "1/(1+1E8*(x-0.123456)^2)", "-10", "10", "-0.5", "1.5", never, {}}}) {
        SCOPED_TRACE(c.name);
        draw(c);
        const auto sharp = testing_hooks::imagePixels(dc);
        draw(c, true);
        EXPECT_TRUE(testing_hooks::imagePixels(dc).pixels == sharp.pixels);
    }
}

TEST_F(ExactCurvesTest, AnUndefinedStretchStaysEmptyWithoutAMessage) {
    draw(Case{"sqrt", "sqrt(x)", "-10", "10", "-5", "5", never, {}});
    for (int column = firstColumn(); column <= lastColumn(); ++column) {
        if (xAt(column + 0.5) < 0) {
            EXPECT_TRUE(drawnRows(column).empty()) << "column " << column;
        }
        if (xAt(column - 0.5) > 0.01) {
            EXPECT_FALSE(drawnRows(column).empty()) << "column " << column;
        }
    }
    EXPECT_EQ(errorReported, 0) << "a domain error is no failure of an exact curve";
}

TEST_F(ExactCurvesTest, ATextTheStepsDoNotTakeIsSampledWithBreaksAtJumpsPastTheFrame) {
    // "^" followed by "'" in one chain: the interpreter reads the rest depending on the values.
    const char* text = "tan(x)^1'0";
    ExactCurveText read;
    readExactCurveText(text, read);
    ASSERT_FALSE(read.hasSteps);
    const char* sampled = "1/(x-0.0123)^1'0*(x-0.0123)/abs(x-0.0123)";
    readExactCurveText(sampled, read);
    ASSERT_FALSE(read.hasSteps);
    draw(Case{"sampled pole", sampled, "-10", "10", "-10", "10", never, {}});
    EXPECT_FALSE(anyColumnSpansTheFrame()) << "no line from one side of the pole to the other";
    int lit = 0;
    for (int column = firstColumn(); column <= lastColumn(); ++column) lit += !drawnRows(column).empty();
    EXPECT_GT(lit, (lastColumn() - firstColumn()) * 3 / 4) << "the rest of the curve is drawn";
}

}  // namespace
