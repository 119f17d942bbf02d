// The analysis drawn on the graph, on the recorder: the slope and the integral of closed forms
// where they must lie, a pole, a jump or an undefined stretch pausing them rather than
// spiking, the legend line, the tangent, the shaded area's bounds and place under the axes,
// and the stop flag inside the new loops.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/curve_analysis_drawing.h"
#include "plot/curve_pens.h"
#include "plot/draw_graph.h"
#include "plot/drawing_watch.h"
#include "tests/support/settings_window.h"

namespace {

using testing_hooks::GdiCall;

constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);

ViewOptions derivatives() {
    ViewOptions view;
    view.analysis.derivatives = true;
    return view;
}

ViewOptions integrals() {
    ViewOptions view;
    view.analysis.integrals = true;
    return view;
}

struct CurveAnalysisTest : ::testing::Test {
    HWND window = nullptr;
    HDC dc = nullptr;
    DrawnGraph drawn;

    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        rangeWarningShown = 0;
        errorReported = 0;
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
    }
    void TearDown() override {
        release();
        EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty()) << "the analysis shows no message";
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
        DestroyWindow(window);
    }
    void release() {
        if (dc == nullptr) return;
        EXPECT_TRUE(testing_hooks::undeletedGdiObjects(dc).empty()) << "every pen, brush and font is released";
        EXPECT_TRUE(testing_hooks::gdiProblems(dc).empty());
        EXPECT_EQ(testing_hooks::selectedPenName(dc), "BLACK_PEN") << "the entry pen is selected again";
        testing_hooks::deleteRecorderDC(dc);
        dc = nullptr;
    }
    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

    int draw(const ViewOptions& view, int width = 1280, int height = 960) {
        release();
        testing_hooks::RecorderSettings settings;
        settings.width = width;
        settings.height = height;
        dc = testing_hooks::createRecorderDC(settings);
        return drawGraph(dc, width, height, false, view, &drawn);
    }
    std::vector<std::string> lines() { return testing_hooks::recordedGdiLines(dc); }
    std::vector<GdiCall> calls(const char* name) { return testing_hooks::recordedGdiCallsNamed(dc, name); }

    // The points of every polyline drawn with a pen of this style.
    std::vector<POINT> pointsOfStyle(int style) {
        std::vector<POINT> out;
        for (const GdiCall& c : calls("Polyline"))
            if ((c.penStyle & ~PS_SMOOTH) == style) out.insert(out.end(), c.points.begin(), c.points.end());
        return out;
    }
    int polylinesOfStyle(int style) {
        int count = 0;
        for (const GdiCall& c : calls("Polyline")) count += (c.penStyle & ~PS_SMOOTH) == style;
        return count;
    }
    double xOf(const POINT& p) const { return xAtColumn(drawn.layout, drawn.xScale, p.x); }
    double yOf(const POINT& p) const { return yAtRow(drawn.layout, drawn.yScale, p.y); }
    bool strictlyInside(const POINT& p) const {
        return p.y > drawn.layout.margin && p.y < drawn.layout.height - drawn.layout.margin;
    }
};

struct ClosedForm {
    const char* what;
    const char* function;
    bool derivative;  // else the integral from the left edge, x = -10
    std::function<double(double)> expected;
};

TEST_F(CurveAnalysisTest, SlopesAndIntegralsOfClosedFormsLieWhereTheyMust) {
    const ClosedForm cases[] = {
        {"the slope of x^2 is 2x", "x^2", true, [](double x) { return 2 * x; }},
        {"the slope of sin is cos", "8*sin(x)", true, [](double x) { return 8 * std::cos(x); }},
        {"the slope of a cubic", "x^3/30", true, [](double x) { return x * x / 10; }},
        {"the slope of exp", "exp(x/4)", true, [](double x) { return std::exp(x / 4) / 4; }},
        {"the integral of cos is sin from the left edge", "5*cos(x)",
         false, [](double x) { return 5 * (std::sin(x) - std::sin(-10.0)); }},
        {"the integral of a line is a parabola", "x/5", false, [](double x) { return (x * x - 100) / 10; }},
        {"the integral of exp", "exp(x/4)", false, [](double x) { return 4 * (std::exp(x / 4) - std::exp(-2.5)); }},
        {"the integral passes an integrable singularity at a sample", "1/sqrt(abs(x))", false,
         [](double x) { return 2 * std::sqrt(10.0) + (x < 0 ? -2 : 2) * std::sqrt(std::fabs(x)); }},
        {"and one between two samples", "1/sqrt(abs(x-0.0031))", false,
         [](double x) {
             const double c = 0.0031;
             return 2 * std::sqrt(10 + c) + (x < c ? -2 : 2) * std::sqrt(std::fabs(x - c));
         }},
    };
    // At 1024 pixels two samples share each column of the frame, one of them at x = 0.
    for (int width : {1280, 1024})
    for (const ClosedForm& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at width " + std::to_string(width));
        set(SettingField::FunctionText, (std::string("=") + c.function).c_str());
        ASSERT_EQ(draw(c.derivative ? derivatives() : integrals(), width, width * 3 / 4), drawingComplete);
        std::vector<POINT> points = pointsOfStyle(c.derivative ? derivativePenStyle : integralPenStyle);
        int inside = 0, right = 0;
        const double rowsPerUnit = drawn.layout.plotHeight / 20.0;
        for (const POINT& p : points) {
            if (!strictlyInside(p)) continue;
            ++inside;
            right += xOf(p) > 0.5;
            ASSERT_NEAR(yOf(p), c.expected(xOf(p)), 1.01 / rowsPerUnit) << "at x = " << xOf(p);
        }
        EXPECT_GT(inside, 150) << "the line crosses the frame";
        EXPECT_GT(right, 50) << "it goes on right of 0";
        EXPECT_EQ(polylinesOfStyle(c.derivative ? integralPenStyle : derivativePenStyle), 0) << "only what was asked";
    }
}

TEST_F(CurveAnalysisTest, PolesJumpsAndUndefinedStretchesPauseTheDerivedCurvesInsteadOfSpiking) {
    set(SettingField::XMin, "-5");
    set(SettingField::XMax, "5");
    set(SettingField::FunctionText, "=tan(x)");
    ViewOptions both = derivatives();
    both.analysis.integrals = true;
    ASSERT_EQ(draw(both), drawingComplete);
    std::vector<POINT> slope = pointsOfStyle(derivativePenStyle);
    ASSERT_GT(slope.size(), 300u);
    for (const POINT& p : slope)
        ASSERT_GE(yOf(p), 1 - 0.1) << "the slope of tan is never below 1, not even at x = " << xOf(p);
    EXPECT_EQ(polylinesOfStyle(derivativePenStyle), 3) << "a line between each two poles (past the outer ones it is above 10)";
    std::vector<POINT> integral = pointsOfStyle(integralPenStyle);
    ASSERT_FALSE(integral.empty());
    for (const POINT& p : integral) EXPECT_LT(xOf(p), -1.5 * M_PI + 0.01) << "the integral ends at the first pole";

    // A step at a sample: the slope is 0 on both sides, with a gap at the step, not a spike.
    set(SettingField::XMin, "-10");
    set(SettingField::XMax, "10");
    set(SettingField::FunctionText, "=gt(x,0)");
    ASSERT_EQ(draw(derivatives()), drawingComplete);
    slope = pointsOfStyle(derivativePenStyle);
    EXPECT_GT(slope.size(), 2u);
    const int zeroRow = mapY(drawn.layout, drawn.yScale, 0);
    for (const POINT& p : slope) ASSERT_EQ(p.y, zeroRow) << "at x = " << xOf(p);
    EXPECT_EQ(polylinesOfStyle(derivativePenStyle), 2);

    // Undefined up to 0 (a division by zero, without a message): the slope starts after 0,
    // and the integral from the left edge has no value anywhere.
    set(SettingField::FunctionText, "=x/gt(x,0)");
    ASSERT_EQ(draw(both), drawingComplete);
    slope = pointsOfStyle(derivativePenStyle);
    ASSERT_FALSE(slope.empty());
    for (const POINT& p : slope) EXPECT_GT(xOf(p), 0);
    EXPECT_EQ(polylinesOfStyle(integralPenStyle), 0);

    // A pole at a sample, of the same sign on both sides: the slope runs off the top on the
    // left and comes back from the bottom on the right, with nothing drawn at x = 0 between.
    set(SettingField::FunctionText, "=1/sqrt(abs(x))");
    for (int width : {1280, 1024}) {
        ASSERT_EQ(draw(derivatives(), width, width * 3 / 4), drawingComplete);
        for (const POINT& p : pointsOfStyle(derivativePenStyle)) {
            if (!strictlyInside(p)) continue;
            const double x = xOf(p);
            EXPECT_GT(std::fabs(x), 0.05) << "width " << width;
            EXPECT_EQ(yOf(p) > 0, x < 0) << "the slope is positive left of 0, negative right of it, x = " << x;
        }
    }

    struct Pole {
        const char* function;
        double at;
    };
    for (const Pole& pole : {Pole{"=1/(x-1)", 1}, Pole{"=1/x", 0}}) {  // between two samples, and at one
        SCOPED_TRACE(pole.function);
        set(SettingField::FunctionText, pole.function);
        ASSERT_EQ(draw(integrals()), drawingComplete);
        integral = pointsOfStyle(integralPenStyle);
        ASSERT_FALSE(integral.empty());
        for (const POINT& p : integral) EXPECT_LT(xOf(p), pole.at) << "nothing past the pole";
    }
}

TEST_F(CurveAnalysisTest, TheLegendLineNamesTheDerivedCurvesAndTheirColoursFollowTheCurves) {
    ViewOptions both = derivatives();
    both.analysis.integrals = true;
    draw(both);
    std::vector<std::string> texts;
    for (const GdiCall& c : calls("TextOutA")) texts.push_back(c.string);
    const std::string fixed[] = {"k2=0", "; k3=0", "; k4=0", "; d/dx x^2-10", "; integral of x^2-10"};
    auto at = std::find(texts.begin(), texts.end(), "k2=0");
    ASSERT_NE(at, texts.end());
    for (const std::string& text : fixed) {
        ASSERT_NE(at, texts.end());
        EXPECT_EQ(*at++, text);
    }
    for (const GdiCall& c : calls("CreatePen")) {
        if ((c.numbers[0] & ~PS_SMOOTH) != PS_SOLID) {
            EXPECT_EQ(static_cast<COLORREF>(c.numbers[2]), blue);
        }
    }

    set(SettingField::FunctionText, "=sin(x)=cos(x)");
    set(SettingField::ComparisonText, "c=x/4");
    ViewOptions coloured = both;
    coloured.curveColours = true;
    draw(coloured);
    texts.clear();
    for (const GdiCall& c : calls("TextOutA")) texts.push_back(c.string);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "; d/dx: dashed"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "; integral: dash-dot"), texts.end());
    std::vector<COLORREF> dashed;
    for (const GdiCall& c : calls("Polyline"))
        if (c.penStyle == derivativePenStyle && (dashed.empty() || dashed.back() != c.penColor)) dashed.push_back(c.penColor);
    EXPECT_EQ(dashed, (std::vector<COLORREF>{curveColour(0), curveColour(1), red})) << "each in its curve's colour";

    // A long comparison caption at the line's end: the entries give way rather than run into it,
    // a long name to the short text, and that to nothing.
    const std::string name = "x^2-10+0*x+0*x+0*x+0*x+0*x";  // "; d/dx NAME" is 33 characters
    set(SettingField::FunctionText, ("=" + name).c_str());
    draw(both);
    const int columns = drawn.layout.plotWidth / drawn.layout.labelCharWidth;
    const int fixedLegend = 16;  // "k2=0; k3=0; k4=0"
    // Room for the short "; d/dx: dashed" (14) but not the name, nor "; integral: dash-dot" after it.
    const int room = fixedLegend + 20;
    std::string comparison = "x";
    while (static_cast<int>(comparison.size()) < columns - 7 - room) comparison += "+x";
    set(SettingField::ComparisonText, ("c=" + comparison).c_str());
    draw(both);
    int captionStart = 0, legendEnd = 0;
    texts.clear();
    const int legendRow = drawn.layout.margin - drawn.layout.labelHeight;
    for (const GdiCall& c : calls("TextOutA")) {
        if (c.numbers[1] != legendRow) continue;
        texts.push_back(c.string);
        const int end = c.numbers[0] + static_cast<int>(c.string.size()) * drawn.layout.labelCharWidth;
        if (c.string.rfind("CE's ", 0) == 0) captionStart = c.numbers[0];
        else legendEnd = std::max(legendEnd, end);
    }
    ASSERT_GT(captionStart, 0);
    EXPECT_LT(legendEnd, captionStart) << "nothing overlaps the caption";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "; d/dx " + name), texts.end()) << "the name gives way";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "; d/dx: dashed"), texts.end()) << "to the short text";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "; integral: dash-dot"), texts.end()) << "or to nothing";
}

TEST_F(CurveAnalysisTest, TheTangentTouchesTheCurveWithItsSlope) {
    ViewOptions view;
    view.analysis.tangentCurve = 0;
    view.analysis.tangentX = 2;  // on x^2-10: y = -6, slope 4
    ASSERT_EQ(draw(view), drawingComplete);
    std::vector<GdiCall> tangent;
    for (const GdiCall& c : calls("Polyline"))
        if (c.penColor == tangentColour) tangent.push_back(c);
    ASSERT_EQ(tangent.size(), 1u);
    ASSERT_EQ(tangent[0].points.size(), 2u) << "a straight line between two edges of the frame";
    const double rowsPerUnit = drawn.layout.plotHeight / 20.0;
    for (const POINT& p : tangent[0].points) EXPECT_NEAR(yOf(p), -6 + 4 * (xOf(p) - 2), 1.5 / rowsPerUnit);
    EXPECT_EQ(tangent[0].points[0].y, drawn.layout.height - drawn.layout.margin) << "it leaves through the bottom";
    EXPECT_EQ(tangent[0].points[1].y, drawn.layout.margin) << "and the top";

    view.analysis.tangentCurve = 1;  // no such curve
    draw(view);
    for (const GdiCall& c : calls("Polyline")) EXPECT_NE(c.penColor, tangentColour);
}

TEST_F(CurveAnalysisTest, TheAreaIsShadedBetweenItsEndsUnderTheAxes) {
    ViewOptions view;
    view.analysis.areaCurve = 0;
    view.analysis.areaFrom = 3;  // either order
    view.analysis.areaTo = 0;
    ASSERT_EQ(draw(view), drawingComplete);
    std::vector<GdiCall> shapes = calls("Polygon");
    ASSERT_EQ(shapes.size(), 1u);
    const GdiCall& shape = shapes[0];
    EXPECT_EQ(shape.brushColor, shadeColour(blue));
    EXPECT_EQ(shape.pen, "NULL_PEN");
    const int zeroRow = static_cast<int>(std::lround(rowOfY(drawn.layout, drawn.yScale, 0)));
    ASSERT_GT(shape.points.size(), 100u);
    EXPECT_EQ(shape.points.front().y, zeroRow);
    EXPECT_EQ(shape.points.back().y, zeroRow);
    EXPECT_NEAR(shape.points.front().x, columnOfX(drawn.layout, drawn.xScale, 0), 1);
    EXPECT_NEAR(shape.points.back().x, columnOfX(drawn.layout, drawn.xScale, 3), 1);
    const double rowsPerUnit = drawn.layout.plotHeight / 20.0;
    for (size_t i = 1; i + 1 < shape.points.size(); ++i) {
        const POINT& p = shape.points[i];
        ASSERT_NEAR(yOf(p), xOf(p) * xOf(p) - 10, 1.0 / rowsPerUnit + 0.05) << i;
    }
    // Drawn over the inside of the frame, before the zero lines and the axes.
    std::vector<std::string> all = lines();
    size_t polygon = 0, firstLine = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].rfind("Polygon", 0) == 0) polygon = i;
        if (firstLine == 0 && all[i].rfind("LineTo", 0) == 0) firstLine = i;
    }
    EXPECT_LT(polygon, firstLine);

    // Where the curve has no value the shading pauses.
    set(SettingField::FunctionText, "=x/gt(x,0)");
    view.analysis.areaFrom = -5;
    view.analysis.areaTo = 5;
    draw(view);
    shapes = calls("Polygon");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(shapes[0].points.front().x, columnOfX(drawn.layout, drawn.xScale, 0), 1);
}

// Stops once the drawing has taken this many samples.
struct StopAfter {
    long long samples = 0;
    static void report(DrawingWatch& watch) {
        if (watch.samplesDone >= static_cast<StopAfter*>(watch.context)->samples) watch.stopRequested = true;
    }
};

TEST_F(CurveAnalysisTest, TheDrawingWatchStopsTheDerivedCurves) {
    // Past the curve's 1000 samples: in the samples the slope is taken from, and halfway
    // along the slope (2x, inside the frame from x = -5 to 5), whose line is then left out.
    for (long long samples : {1500LL, 3000LL}) {
        SCOPED_TRACE(samples);
        StopAfter stop{samples};
        DrawingWatch watch;
        watch.report = StopAfter::report;
        watch.context = &stop;
        {
            DrawingWatchScope scope(watch);
            EXPECT_EQ(draw(ViewOptions{}), drawingComplete) << "without them the drawing is over first";
        }
        DrawingWatch again;
        again.report = StopAfter::report;
        again.context = &stop;
        {
            DrawingWatchScope scope(again);
            EXPECT_EQ(draw(derivatives()), drawingStopped);
        }
        EXPECT_EQ(polylinesOfStyle(derivativePenStyle), 0) << "a stopped line is not drawn";
        EXPECT_LE(again.samplesDone, samples + samplesPerCheckpoint * 3);
    }
}

}  // namespace
