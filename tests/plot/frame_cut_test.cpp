// Curves that leave the frame, on the recorder. With any view option on, a curve is cut where it
// crosses the frame and starts again where it comes back: none of it runs along the frame's
// edge. Values near the largest doubles map to rows like any others, on the curves and on the
// derived curves, instead of overflowing into rows far outside the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "tests/support/settings_window_test.h"

namespace {

using testing_hooks::GdiCall;

struct FrameCutTest : SettingsWindowTest {
    HDC dc = nullptr;
    static constexpr int width = 1024, height = 768;

    void TearDown() override {
        release();
        SettingsWindowTest::TearDown();
    }
    void release() {
        if (dc == nullptr) return;
        testing_hooks::deleteRecorderDC(dc);
        dc = nullptr;
    }
    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

    void draw(const ViewOptions& view) {
        release();
        testing_hooks::RecorderSettings settings;
        settings.width = width;
        settings.height = height;
        dc = testing_hooks::createRecorderDC(settings);
        EXPECT_EQ(drawGraph(dc, width, height, false, view, nullptr), 0);
        EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    }
    std::vector<GdiCall> calls(const char* name) { return testing_hooks::recordedGdiCallsNamed(dc, name); }

    // The frame's rows: Rectangle(m, m, width - m + 1, height - m + 1).
    int top() { return calls("Rectangle").at(0).numbers[1]; }
    int bottom() { return calls("Rectangle").at(0).numbers[3] - 1; }

    // Every curve point in device rows (PolylineFine's sixteenths brought to rows).
    struct Line {
        std::vector<POINT> points;
        bool fine;
    };
    std::vector<Line> curves() {
        std::vector<Line> out;
        for (const GdiCall& c : testing_hooks::recordedGdiCalls(dc))
            if (c.name == "Polyline" || c.name == "PolylineFine") out.push_back({c.points, c.name == "PolylineFine"});
        return out;
    }
};

ViewOptions option(const char* name) {
    ViewOptions view;
    std::string n = name;
    if (n == "colours") view.curveColours = true;
    if (n == "smooth") view.smoothLines = true;
    if (n == "width 2") view.curveWidth = 2;
    if (n == "width 3") view.curveWidth = 3;
    if (n == "light grid") view.lightGrid = true;
    if (n == "exact") view.exactCurves = true;
    return view;
}

TEST_F(FrameCutTest, WithAnyViewOptionNoCurveRunsAlongTheFrameAndEachComesBackInside) {
    // A parabola leaving at the top on both sides, one leaving at the bottom, and a cubic
    // leaving at both.
    set(SettingField::FunctionText, "=x^2-9=8-x^2");
    set(SettingField::ComparisonText, "c=x^3");
    for (const char* name : {"colours", "smooth", "width 2", "width 3", "light grid", "exact"}) {
        SCOPED_TRACE(name);
        draw(option(name));
        const int t = top(), b = bottom();
        int pieces = 0;
        for (const Line& line : curves()) {
            const int unit = line.fine ? FINE_UNITS_PER_PIXEL : 1;
            ++pieces;
            for (size_t i = 0; i < line.points.size(); ++i) {
                const POINT p = line.points[i];
                EXPECT_GE(p.y, t * unit) << "inside the frame";
                EXPECT_LE(p.y, b * unit) << "inside the frame";
                if (i == 0) continue;
                const POINT q = line.points[i - 1];
                const bool alongTop = p.y == t * unit && q.y == t * unit;
                const bool alongBottom = p.y == b * unit && q.y == b * unit;
                EXPECT_FALSE(alongTop || alongBottom)
                    << "a segment along the edge from column " << q.x / unit << " to " << p.x / unit;
            }
        }
        EXPECT_GE(pieces, 3) << "the parabolas and the cubic are each drawn inside the frame";
    }
}

TEST_F(FrameCutTest, DataLinesAreCutAtEveryEdgeAndTheirMarkersStay) {
    // From beyond the left side, up through the top, down through the bottom, back inside.
    set(SettingField::FunctionText, "-30,0\n0,0\n4,30\n6,-30\n9,5");
    for (const char* name : {"colours", "light grid", "width 2"}) {
        SCOPED_TRACE(name);
        draw(option(name));
        const GdiCall frame = calls("Rectangle").at(0);
        const int l = frame.numbers[0], t = frame.numbers[1], r = frame.numbers[2] - 1, b = frame.numbers[3] - 1;
        const std::vector<Line> lines = curves();
        ASSERT_EQ(lines.size(), 3u) << "in from the left side to the top, across the frame, and in from the bottom";
        for (const Line& line : lines) {
            for (size_t i = 0; i < line.points.size(); ++i) {
                const POINT p = line.points[i];
                EXPECT_TRUE(p.x >= l && p.x <= r && p.y >= t && p.y <= b) << p.x << "," << p.y;
                if (i == 0) continue;
                const POINT q = line.points[i - 1];
                EXPECT_FALSE((p.y == q.y && (p.y == t || p.y == b)) || (p.x == q.x && (p.x == l || p.x == r)))
                    << "a segment along the edge to " << p.x << "," << p.y;
            }
        }
        EXPECT_EQ(lines[0].points.front().x, l) << "the first line starts on the left side";
        EXPECT_EQ(calls("Ellipse").size(), 5u) << "every point keeps its marker";
    }
}

TEST_F(FrameCutTest, TheClassicLookStillClampsTheCurvesToTheEdges) {
    set(SettingField::FunctionText, "=x^2-10");
    draw(ViewOptions{});
    const std::vector<Line> lines = curves();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points.size(), 1000u) << "one Polyline of 1000 samples";
    EXPECT_EQ(lines[0].points.front().y, top()) << "above the range: on the top edge";
}

TEST_F(FrameCutTest, ValuesNearTheLargestDoublesMapToRowsOnCurvesAndDerivedCurves) {
    // exp(x) passes 1E308 at x = 709.2 and overflows soon after; its slope and integral too.
    set(SettingField::FunctionText, "=exp(x)");
    set(SettingField::XMin, "0");
    set(SettingField::XMax, "800");
    set(SettingField::YMin, "0");
    set(SettingField::YMax, "1E308");
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut at the frame" : "classic");
        ViewOptions view;
        view.curveColours = cut;
        view.analysis.derivatives = true;
        view.analysis.integrals = true;
        draw(view);
        const int t = top(), b = bottom();
        std::vector<Line> lines = curves();
        ASSERT_GE(lines.size(), 2u);
        bool rises = false;
        for (const Line& line : lines) {
            for (const POINT& p : line.points) {
                EXPECT_GE(p.y, t) << "column " << p.x << ": not above the frame (the title is there)";
                EXPECT_LE(p.y, b);
                // Between 1E307 and 1E308 exp(x) is inside the frame's upper tenth and more.
                rises = rises || (p.y > t + 2 && p.y < b - (b - t) / 20);
            }
        }
        EXPECT_TRUE(rises) << "the curve climbs through the frame before it leaves";
    }
}

}  // namespace
