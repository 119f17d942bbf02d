// Parametric, polar and implicit curves and regions on an image, pixel by pixel, against dense
// sampling of where the curve truly lies (its points computed in C++ from a parametrisation):
// every pixel a point falls in is drawn (an implicit curve's very pixel, a traced curve's pixel
// or a neighbour, as a line between points within a pixel lights), and no pixel is drawn more
// than one pixel from the curve. A region is shaded inside and not outside, its boundary dashed
// or solid as its relation says.
#include <gtest/gtest.h>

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
#include "plot/curve_analysis_drawing.h"
#include "plot/curve_pens.h"
#include "plot/draw_graph.h"
#include "plot/drawing_watch.h"
#include "plot/drawn_graph.h"
#include "plot/exact_curves.h"
#include "plot/implicit_curves.h"
#include "plot/param_curves.h"
#include "tests/support/settings_window_test.h"

namespace {

constexpr int width = 640, height = 480;
constexpr double pi = 3.14159265358979323846;

using Pixel = std::pair<int, int>;  // column, row
using Parametrisation = std::function<std::pair<double, double>(double s)>;

struct CurveKindsTest : SettingsWindowTest {
    HDC dc = nullptr;
    DrawnGraph drawn;

    void TearDown() override {
        if (dc != nullptr) testing_hooks::deleteImageDC(dc);
        SettingsWindowTest::TearDown();
    }
    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

    void draw(const char* function, const char* range, const char* sweep = "0 0 0") {
        set(SettingField::FunctionText, (std::string("f=") + function).c_str());
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        ASSERT_EQ(std::sscanf(range, "%lf %lf %lf %lf", &xMin, &xMax, &yMin, &yMax), 4);
        int pMin = 0, pMax = 0, pSteps = 0;
        ASSERT_EQ(std::sscanf(sweep, "%d %d %d", &pMin, &pMax, &pSteps), 3);
        set(SettingField::XMin, std::to_string(xMin).c_str());
        set(SettingField::XMax, std::to_string(xMax).c_str());
        set(SettingField::YMin, std::to_string(yMin).c_str());
        set(SettingField::YMax, std::to_string(yMax).c_str());
        set(SettingField::ParmMin, std::to_string(pMin).c_str());
        set(SettingField::ParmMax, std::to_string(pMax).c_str());
        set(SettingField::ParmSteps, std::to_string(pSteps).c_str());
        if (dc != nullptr) testing_hooks::deleteImageDC(dc);
        dc = testing_hooks::createImageDC(width, height);
        ViewOptions view;
        view.curveColours = true;  // the curves' colours are not the frame's blue
        ASSERT_EQ(drawGraph(dc, width, height, false, view, &drawn), 0);
        EXPECT_EQ(errorReported, 0);
        EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty()) << testing_hooks::recordedMessageBoxes().front().text;
        ASSERT_TRUE(drawn.mapped);
    }

    bool insideFramePixel(int column, int row) const {
        const PlotLayout& l = drawn.layout;
        return column > l.margin && column < l.width - l.margin && row > l.margin && row < l.height - l.margin;
    }
    // The device position of a point, between the pixels.
    std::pair<double, double> positionOf(double x, double y) const {
        return {columnOfX(drawn.layout, drawn.xScale, x), rowOfY(drawn.layout, drawn.yScale, y)};
    }
    // The pixels of the dense points of the curve, s from `from` to `to`.
    std::set<Pixel> curvePixels(const Parametrisation& curve, double from, double to, int points = 200000) const {
        std::set<Pixel> pixels;
        for (int i = 0; i <= points; ++i) {
            const auto [x, y] = curve(from + (to - from) * i / points);
            const auto [column, row] = positionOf(x, y);
            if (!std::isfinite(column) || !std::isfinite(row)) continue;
            const Pixel pixel{pixelOf(column), pixelOf(row)};
            if (insideFramePixel(pixel.first, pixel.second)) pixels.insert(pixel);
        }
        return pixels;
    }
    std::set<Pixel> pixelsIn(COLORREF colour) const {
        std::set<Pixel> pixels;
        const auto image = testing_hooks::imagePixels(dc);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (insideFramePixel(column, row) && image.at(column, row) == colour) pixels.insert({column, row});
        return pixels;
    }
    static bool near(const std::set<Pixel>& pixels, Pixel p, int reach) {
        for (int dr = -reach; dr <= reach; ++dr)
            for (int dc = -reach; dc <= reach; ++dc)
                if (pixels.count({p.first + dc, p.second + dr})) return true;
        return false;
    }

    // Every pixel of the curve drawn (within `reach`), no pixel drawn beyond one of the curve.
    void checkCurve(const char* shows, const std::set<Pixel>& truth, COLORREF colour, int reach) {
        ASSERT_FALSE(truth.empty()) << shows;
        const std::set<Pixel> lit = pixelsIn(colour);
        int missing = 0, beyond = 0;
        for (const Pixel& p : truth) {
            if (!near(lit, p, reach) && missing++ < 5)
                ADD_FAILURE() << shows << ": pixel " << p.first << "," << p.second << " of the curve is not drawn";
        }
        for (const Pixel& p : lit) {
            if (!near(truth, p, 1) && beyond++ < 5)
                ADD_FAILURE() << shows << ": pixel " << p.first << "," << p.second << " is drawn off the curve";
        }
        EXPECT_EQ(missing, 0) << shows;
        EXPECT_EQ(beyond, 0) << shows;
    }
};

Parametrisation circle(double radius) {
    return [radius](double s) { return std::pair{radius * std::cos(s), radius * std::sin(s)}; };
}

TEST_F(CurveKindsTest, ImplicitCurvesLightEveryPixelTheyPassThroughAndNoneAway) {
    struct Case {
        const char* shows;
        const char* function;
        const char* range;
        Parametrisation truth;
        double from, to;
    } cases[] = {
        {"a circle", "implicit:x^2+y^2-4", "-4 4 -3 3", circle(2), 0, 2 * pi},
        {"a zero set without a change of sign", "implicit:(x-y)^2", "-4 4 -3 3",
         [](double s) { return std::pair{s, s}; }, -5, 5},
        {"a squared circle", "implicit:(x^2+y^2-1)^2", "-2 2 -1.5 1.5", circle(1), 0, 2 * pi},
    };
    for (const Case& c : cases) {
        draw(c.function, c.range);
        checkCurve(c.shows, curvePixels(c.truth, c.from, c.to), curveColour(0), 0);
    }
}

TEST_F(CurveKindsTest, ASweptFamilyOfCirclesDrawsEachInItsColour) {
    draw("implicit:x^2+y^2-k^2", "-4 4 -4 4", "1 3 3");
    for (int k = 1; k <= 3; ++k) {
        const std::string shows = "the circle of k = " + std::to_string(k);
        checkCurve(shows.c_str(), curvePixels(circle(k), 0, 2 * pi), curveColour(k - 1), 0);
    }
}

TEST_F(CurveKindsTest, ParametricAndPolarCurvesFollowTheirPoints) {
    struct Case {
        const char* shows;
        const char* function;
        const char* range;
        Parametrisation truth;
        double from, to;
    } cases[] = {
        {"a Lissajous figure", "param:cos(3*t),sin(5*t)", "-1.5 1.5 -1.2 1.2",
         [](double t) { return std::pair{std::cos(3 * t), std::sin(5 * t)}; }, 0, 2 * pi},
        {"a cardioid", "polar:1+cos(t)", "-1 3 -1.5 1.5",
         [](double t) { return std::pair{(1 + std::cos(t)) * std::cos(t), (1 + std::cos(t)) * std::sin(t)}; }, 0, 2 * pi},
        {"a rose over its own range", "polar:sin(4*t),0,pi", "-1.2 1.2 -1 1",
         [](double t) { return std::pair{std::sin(4 * t) * std::cos(t), std::sin(4 * t) * std::sin(t)}; }, 0, pi},
        {"a polar line with poles", "polar:1/cos(t)", "-4 4 -3 3",
         [](double t) { return std::pair{1.0, std::tan(t)}; }, -1.5, 1.5},
    };
    for (const Case& c : cases) {
        draw(c.function, c.range);
        checkCurve(c.shows, curvePixels(c.truth, c.from, c.to), curveColour(0), 1);
    }
}

// Across a pole the path breaks: no stroke joins its two sides.
TEST_F(CurveKindsTest, APoleBreaksTheCurve) {
    draw("param:t,1/t,-2,2", "-2 2 -3 3");
    const std::set<Pixel> lit = pixelsIn(curveColour(0));
    const int zeroColumn = pixelOf(columnOfX(drawn.layout, drawn.xScale, 0));
    for (const Pixel& p : lit) EXPECT_GT(std::abs(p.first - zeroColumn), 1) << "a stroke at x = 0, row " << p.second;
    auto branch = [](double t) { return std::pair{t, 1 / t}; };
    std::set<Pixel> truth = curvePixels(branch, -2, -0.3);
    const std::set<Pixel> right = curvePixels(branch, 0.3, 2);
    truth.insert(right.begin(), right.end());
    checkCurve("y = 1/x as a parametric curve", truth, curveColour(0), 1);

    CurveForm form;
    readCurveForm("polar:1/cos(t)", form);
    ParameterCurve curve{&form, 0, 0, FixedParameters{}};
    std::vector<PathPoint> path;
    ParamTraceCounts counts;
    traceParameterCurve(drawn.layout, drawn.xScale, drawn.yScale, curve, 0, 2 * pi, path, nullptr, &counts);
    EXPECT_GE(counts.breaks, 2) << "one break at each pole, pi/2 and 3 pi/2";
}

TEST_F(CurveKindsTest, ARegionIsShadedInsideWithItsBoundaryDashedOrSolid) {
    for (const char* function : {"implicit:y<sin(x)", "implicit:y<=sin(x)"}) {
        draw(function, "-4 4 -3 3");
        const COLORREF shade = shadeColour(curveColour(0));
        const std::set<Pixel> shaded = pixelsIn(shade), boundary = pixelsIn(curveColour(0));
        const std::set<Pixel> gridAndZeroLines = pixelsIn(RGB(0, 0, 0));  // drawn over the shade
        int wrong = 0;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if (!insideFramePixel(column, row)) continue;
                // The pixel's corners: all below the curve, or all above it.
                int below = 0;
                for (double dc : {-0.5, 0.5})
                    for (double dr : {-0.5, 0.5}) {
                        const double x = xAtColumn(drawn.layout, drawn.xScale, column + dc);
                        const double y = yAtRow(drawn.layout, drawn.yScale, row + dr);
                        below += y < std::sin(x);
                    }
                const bool isShaded = shaded.count({column, row}) > 0, onBoundary = boundary.count({column, row}) > 0;
                if (below == 4 && !isShaded && !onBoundary && !gridAndZeroLines.count({column, row}) && wrong++ < 5)
                    ADD_FAILURE() << function << ": pixel " << column << "," << row << " inside is not shaded";
                if (below == 0 && isShaded && wrong++ < 5)
                    ADD_FAILURE() << function << ": pixel " << column << "," << row << " outside is shaded";
            }
        }
        EXPECT_EQ(wrong, 0) << function;
        int gridInside = 0;
        for (const Pixel& p : gridAndZeroLines) gridInside += yAtRow(drawn.layout, drawn.yScale, p.second + 1) < std::sin(xAtColumn(drawn.layout, drawn.xScale, p.first)) - 0.1;
        EXPECT_GT(gridInside, 100) << function << ": the grid lies over the shade";
        // The boundary's pixels, and whether some are left out as gaps.
        const std::set<Pixel> truth = curvePixels([](double x) { return std::pair{x, std::sin(x)}; }, -4, 4);
        int gaps = 0;
        for (const Pixel& p : truth) gaps += !boundary.count(p);
        for (const Pixel& p : boundary) EXPECT_TRUE(near(truth, p, 1)) << function << ": boundary off the curve";
        if (std::string(function).find("<=") != std::string::npos) EXPECT_EQ(gaps, 0) << "solid for <=";
        else EXPECT_GT(gaps, static_cast<int>(truth.size()) / 4) << "dashed for <";
    }
}

// A stop asked for by the drawing watch ends the tracing of either kind, however long it
// would take, and the drawing returns as stopped.
TEST_F(CurveKindsTest, TheDrawingWatchStopsTheTracing) {
    draw("x", "-4 4 -3 3");  // for the layout
    DrawingWatch watch;
    watch.stopRequested = true;
    DrawingWatchScope scope(watch);
    CurveForm param, implicit;
    readCurveForm("param:t,sin(1E6*t),-1E6,1E6", param);
    readCurveForm("implicit:sin(1E3*x*y)", implicit);
    std::vector<PathPoint> path;
    ParamTraceCounts counts;
    EXPECT_FALSE(traceParameterCurve(drawn.layout, drawn.xScale, drawn.yScale,
                                     ParameterCurve{&param, 0, 0, FixedParameters{}}, -1E6, 1E6, path, nullptr, &counts));
    EXPECT_LE(counts.evaluations, 2048);
    ImplicitPixels pixels;
    EXPECT_FALSE(traceImplicitCurve(drawn.layout, drawn.xScale, drawn.yScale,
                                    ImplicitCurve{&implicit, 0, 0, FixedParameters{}}, pixels));
    set(SettingField::FunctionText, "f=param:t,sin(1E6*t),-1E6,1E6");
    EXPECT_EQ(drawGraph(dc, width, height, false, ViewOptions{}, nullptr), drawingStopped);
}

// An item that cannot be drawn is named; the others are drawn.
TEST_F(CurveKindsTest, AnItemThatCannotBeDrawnIsNamedAndTheOthersAreDrawn) {
    set(SettingField::FunctionText, "f=param:cos(t)=x");
    dc = testing_hooks::createImageDC(width, height);
    ViewOptions view;
    view.curveColours = true;
    ASSERT_EQ(drawGraph(dc, width, height, false, view, &drawn), 0);
    const auto boxes = testing_hooks::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Curve Form Error");
    EXPECT_NE(boxes[0].text.find("param:cos(t)"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(pixelsIn(curveColour(1)).empty()) << "the line y = x is drawn";
}

}  // namespace
