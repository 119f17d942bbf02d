// drawGraph on the recording device context: geometry checked against the layout formulas for a
// 1280 x 960 area, where the recorder's fonts give labelFont hL = 26, wL = 13 and titleFont
// hT = 35, wT = 17, so the default graph has margin 104 and an inside of 1072 x 752.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"
#include "plot/draw_graph.h"

namespace {

using testing_hooks::GdiCall;

// One recorded TextOutA call. The defaulted comparison is what std::find uses below, so a match
// needs the exact position as well as the string.
struct Text {
    int x, y;
    std::string text;
    bool operator==(const Text&) const = default;
};

// Lets GoogleTest print a Text as position and string when an expectation fails, instead of its
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Text& t) { return out << "(" << t.x << "," << t.y << ",\"" << t.text << "\")"; }

// Fixture for all the tests: it owns a settings window, whose fields feed drawGraph, and the
// recorder of the latest drawing. A test sets fields and globals, calls draw and then queries the
// recorder through the helpers.
struct DrawGraphTest : ::testing::Test {
    HWND window = nullptr;
    HDC dc = nullptr;
    int result = -1;

    // rangeWarningShown is a global that silences the X range message once it has been shown, so
    // it must be zero before each test. The hook records message boxes, and clearing the record
    // lets tests expect exact counts.
    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        rangeWarningShown = 0;
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
    }
    // Checks the latest recorder only, since draw deletes the earlier ones. dc is still null in a
    // test that draws on another device context, and the recorder checks are then skipped.
    void TearDown() override {
        if (dc != nullptr) {
            EXPECT_TRUE(testing_hooks::undeletedGdiObjects(dc).empty()) << "every pen and font is released";
            EXPECT_TRUE(testing_hooks::gdiProblems(dc).empty());
            EXPECT_EQ(testing_hooks::selectedPenName(dc), "BLACK_PEN") << "the entry pen is selected again";
            testing_hooks::deleteRecorderDC(dc);
        }
        testing_hooks::enableMessageBoxHook(false);
        // Tests that provoke an evaluation error leave this global set, and a set flag would stop
        // the next test's function curves at their first sample.
        errorReported = 0;
        DestroyWindow(window);
    }

    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

    // Starts every drawing on a fresh recorder, so calls, texts and lines see only the latest one.
    // Settings, globals and recorded message boxes carry over from one draw to the next within a
    // test.
    int draw(int width = 1280, int height = 960, bool printing = false) {
        if (dc != nullptr) testing_hooks::deleteRecorderDC(dc);
        testing_hooks::RecorderSettings settings;
        settings.width = width;
        settings.height = height;
        dc = testing_hooks::createRecorderDC(settings);
        result = drawGraph(dc, width, height, printing);
        return result;
    }

    // Returns the matching calls by value in drawing order, so a result stays usable after a later
    // draw has deleted its recorder.
    std::vector<GdiCall> calls(const char* name) { return testing_hooks::recordedGdiCallsNamed(dc, name); }
    // Keeps the drawing order, which the legend tests rely on when they compare whole lists of
    // strings.
    std::vector<Text> texts() {
        std::vector<Text> all;
        for (const GdiCall& c : calls("TextOutA")) all.push_back({c.numbers[0], c.numbers[1], c.string});
        return all;
    }
    // Compares the whole string at any position, so "k=1" does not match "k=1, ".
    bool drewText(const std::string& text) {
        for (const Text& t : texts())
            if (t.text == text) return true;
        return false;
    }
    // The lines drawn with MoveToEx/LineTo pairs, as x1, y1, x2, y2.
    std::vector<std::vector<int>> lines() {
        // Replays the pen position: MoveToEx sets it and LineTo draws from it and moves it on, so
        // several LineTo calls after one MoveToEx give joined segments. The first LineTo needs a
        // MoveToEx before it, because from starts empty.
        std::vector<std::vector<int>> result;
        std::vector<int> from;
        for (const GdiCall& c : testing_hooks::recordedGdiCalls(dc)) {
            if (c.name == "MoveToEx") from = {c.numbers[0], c.numbers[1]};
            if (c.name == "LineTo") {
                result.push_back({from[0], from[1], c.numbers[0], c.numbers[1]});
                from = {c.numbers[0], c.numbers[1]};
            }
        }
        return result;
    }
    // The end points must be given in drawing order: a line drawn from bottom to top does not
    // match the same line given from top to bottom.
    bool drewLine(std::vector<int> line) {
        for (const auto& l : lines())
            if (l == line) return true;
        return false;
    }
    // Lists the boxes recorded since the last clearing, which can span several draws.
    std::vector<std::string> messageTitles() {
        std::vector<std::string> titles;
        for (const auto& m : testing_hooks::recordedMessageBoxes()) titles.push_back(m.title);
        return titles;
    }
    // Index of the first recorded line that starts with the text, or -1.
    int indexOf(const std::string& start) {
        // Positions count every recorded line, so two results can be compared to test the drawing
        // order. As -1 is less than every position, a less-than comparison alone does not prove
        // that the first call was recorded.
        auto lines = testing_hooks::recordedGdiLines(dc);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

// Valid only for a 1280 x 960 area whose margin is 104: bottom = 104 + 752 = 856 and right = 104 +
// 1072 = 1176. Tests with other sizes, or with Y labels long enough to widen the margin, cannot
// use them.
constexpr int m = 104, W = 1072, H = 752, bottom = 856, right = 1176;

// Top of Y label j, counted from the bottom. Half the label height of 26 is taken off to centre
// the text on its tick: j = 0 gives 843 and j = 4 gives 856 - 13 - 752 = 91.
int labelRowY(int j) { return bottom - 13 - (H / 4) * j; }

TEST_F(DrawGraphTest, DefaultGraphDrawsFrameZeroLinesTicksAndLabels) {
    ASSERT_EQ(draw(), 0);
    auto rectangles = calls("Rectangle");
    ASSERT_FALSE(rectangles.empty());
    // GDI's Rectangle leaves out its right and bottom edges, so one is added to each for the frame
    // to reach 1176 and 856.
    EXPECT_EQ(rectangles[0].numbers, (std::vector<int>{m, m, right + 1, bottom + 1})) << "frame";
    EXPECT_TRUE(drewLine({m, 480, right, 480})) << "the line y = 0 through the centre";
    EXPECT_TRUE(drewLine({640, bottom, 640, m})) << "the line x = 0 through the centre";

    const char* values[] = {"-10", "-5", "0", "5", "10"};
    for (int j = 0; j <= 4; ++j) {
        int len = static_cast<int>(std::string(values[j]).size());
        // A quarter of the inside width is 1072 / 4 = 268, so the ticks stand at 104, 372, 640,
        // 908 and 1176.
        int px = m + 268 * j;
        EXPECT_TRUE(drewLine({px, bottom, px, bottom - 18})) << "bottom X tick " << j;
        EXPECT_TRUE(drewLine({px, m, px, m + 18})) << "top X tick " << j;
        // Rows go up in steps of 752 / 4 = 188, because device rows count downward while Y values
        // grow upward.
        int py = bottom - 188 * j;
        EXPECT_TRUE(drewLine({m, py, m + 26, py})) << "left Y tick " << j;
        EXPECT_TRUE(drewLine({right, py, right - 26, py})) << "right Y tick " << j;
        std::vector<Text> all = texts();
        // X labels are centred under their tick: "-10" is 39 units wide, 39 / 2 gives 19, so the
        // first one starts at 104 - 19 = 85.
        EXPECT_NE(std::find(all.begin(), all.end(), Text{px - (len * 13) / 2, bottom + 13, values[j]}), all.end())
            << "X label " << values[j];
        // Y labels are right-aligned and end 5 units left of the frame: "-10" starts at 104 - 39 -
        // 5 = 60 and "0" at 86.
        EXPECT_NE(std::find(all.begin(), all.end(), Text{m - len * 13 - 5, labelRowY(j), values[j]}), all.end())
            << "Y label " << values[j];
    }
}

TEST_F(DrawGraphTest, DefaultGraphWritesTitlesLegendAndFunctionLine) {
    ASSERT_EQ(draw(), 0);
    // Centred titles start half their length before the middle: "X-Axis" at 640 - 51 = 589. The Y
    // title runs upward, so it starts 51 units below row 480. In the legend each piece begins
    // where the previous one ended: "k2=0" has 4 characters and "; k3=0" has 6, which gives
    // columns 4 and 10.
    std::vector<Text> expected = {
        {17, 480 + (6 * 17) / 2, "Y-Axis"},
        {640 - (6 * 17) / 2, bottom + (15 * 35) / 10, "X-Axis"},
        {640 - (9 * 17) / 2, 17, "X-Y Graph"},
        {1280 - 7 * 17, 960 - 35, "Radians"},
        {640 - (13 * 6) / 2, 52, "x^2-10"},
        {m, m - 26, "k2=0"},
        {m + 13 * 4, m - 26, "; k3=0"},
        {m + 13 * 10, m - 26, "; k4=0"},
    };
    std::vector<Text> all = texts();
    for (const Text& t : expected) EXPECT_NE(std::find(all.begin(), all.end(), t), all.end()) << t;
    EXPECT_FALSE(drewText("")) << "an empty time stamp is not drawn";
}

TEST_F(DrawGraphTest, DefaultParabolaIsSampledAcrossTheFrameInBlue) {
    ASSERT_EQ(draw(), 0);
    auto polylines = calls("Polyline");
    ASSERT_EQ(polylines.size(), 1u);
    const auto& points = polylines[0].points;
    ASSERT_EQ(points.size(), 1000u);
    // Covers both ends, the quarter, the middle and 617, an index whose column is rounded down:
    // 1072 * 617 / 1000 gives 661, so px = 765.
    for (int i : {0, 1, 250, 500, 617, 999}) {
        int px = m + (W * i) / 1000;
        // x is computed from the whole-number column, not from i / 1000, so the rounding of px
        // carries into the expected curve. For i = 617, x is about 2.332.
        double x = (static_cast<double>(px - m) / W) * 20 - 10;
        double y = x * x - 10;
        // Values above the Y maximum of 10 go to the top edge; the others are scaled and
        // truncated. For i = 617, y is about -4.561, and 856 - 5.439 * 752 / 20 = 651.5 gives row
        // 651.
        int py = y > 10 ? m : static_cast<int>(bottom - (y + 10) * H / 20);
        EXPECT_EQ(points[static_cast<size_t>(i)].x, px) << i;
        EXPECT_EQ(points[static_cast<size_t>(i)].y, py) << i;
    }
    EXPECT_EQ(points[0].y, m) << "the ends run along the top edge";
    int bluePen = indexOf("CreatePen(PS_SOLID,1,RGB(0,0,255))");
    // A missing pen gives -1, which would pass the order test that follows, so its presence is
    // tested first.
    EXPECT_GE(bluePen, 0);
    EXPECT_LT(indexOf("CreatePen(PS_SOLID,1,RGB(0,0,255))"), indexOf("Polyline"));
}

TEST_F(DrawGraphTest, FontHeightsFollowTheWidth) {
    // The expected heights agree with width / 48 for labels and width / 36 for titles in
    // whole-number division: 1280 gives 26 and 35, while 47 gives 0 and 1. A negative height asks
    // Windows for a character height rather than a cell height.
    struct Case {
        int width, label, title;
    } cases[] = {{480, -10, -13}, {1280, -26, -35}, {47, 0, -1}};
    for (const Case& c : cases) {
        // The height stays at 600 in all cases, so the differences between the fonts come from the
        // width alone.
        draw(c.width, 600);
        std::vector<std::vector<int>> fonts;
        for (const GdiCall& f : calls("CreateFontIndirectA")) fonts.push_back(f.numbers);
        // The list is also the order of creation: label, upright Y title, title, label again. The
        // 900s are tenths of a degree, a quarter turn for the Y title.
        std::vector<std::vector<int>> expected = {
            {c.label, 700, 0x30, 0, 0}, {c.title, 700, 0x30, 900, 900}, {c.title, 700, 0x30, 0, 0}, {c.label, 700, 0x30, 0, 0}};
        EXPECT_EQ(fonts, expected) << "width " << c.width;
    }
}

TEST_F(DrawGraphTest, SweepLegendPrecedesTheFixedParameters) {
    // With several steps the values include both ends, so three steps from 0 to 1 are 1 / (3 - 1)
    // = 0.5 apart. Every sweep entry but the last carries its own ", ", and the fixed parameters
    // follow with "; ".
    struct Case {
        const char* shows;
        const char* steps;
        size_t curves;
        std::vector<std::string> legend;
    } cases[] = {
        {"no sweep", "0", 1, {"k2=0", "; k3=0", "; k4=0"}},
        {"one step shows k=parmMin", "1", 1, {"k=0", "; k2=0", "; k3=0", "; k4=0"}},
        {"three steps from 0 to 1", "3", 3, {"k=0, ", "k=0.5, ", "k=1", "; k2=0", "; k3=0", "; k4=0"}},
    };
    for (const Case& c : cases) {
        set(SettingField::ParmMin, "0");
        set(SettingField::ParmMax, "1");
        set(SettingField::ParmSteps, c.steps);
        ASSERT_EQ(draw(), 0);
        std::vector<std::string> legend;
        int column = 0;
        for (const Text& t : texts()) {
            // Only the row just above the frame holds the legend. The comparison caption shares
            // that row and would upset the running column.
            if (t.y != m - 26 || t.text.rfind("CE's", 0) == 0) continue;
            // The pieces must join without a gap: "k=0, " has 5 characters, so "k=0.5, " has to
            // start at 104 + 13 * 5 = 169.
            EXPECT_EQ(t.x, m + 13 * column) << c.shows << ": " << t.text;
            column += static_cast<int>(t.text.size());
            legend.push_back(t.text);
        }
        EXPECT_EQ(legend, c.legend) << c.shows;
        EXPECT_EQ(calls("Polyline").size(), c.curves) << c.shows;
    }
}

TEST_F(DrawGraphTest, StepCountsOfZeroActAsOneAndNegativeCountsDrawNoLabels) {
    // Zero and negative counts differ: zero still labels both ends of an axis, while a negative
    // count labels nothing. For the sweep, zero leaves k out of the legend, while a negative count
    // shows it.
    struct Case {
        const char* shows;
        const char *xSteps, *ySteps, *parmSteps;
        std::vector<std::string> xLabels, yLabels, legend;
    } cases[] = {
        {"0 steps are one interval", "0", "0", "0", {"-10", "10"}, {"-10", "10"}, {"k2=0", "; k3=0", "; k4=0"}},
        {"negative steps draw no labels", "-2", "-3", "0", {}, {}, {"k2=0", "; k3=0", "; k4=0"}},
        {"a negative sweep count shows k and draws once", "4", "4", "-2", {"-10", "-5", "0", "5", "10"},
         {"-10", "-5", "0", "5", "10"}, {"k=0", "; k2=0", "; k3=0", "; k4=0"}},
    };
    for (const Case& c : cases) {
        set(SettingField::XSteps, c.xSteps);
        set(SettingField::YSteps, c.ySteps);
        set(SettingField::ParmSteps, c.parmSteps);
        ASSERT_EQ(draw(), 0) << c.shows;
        std::vector<std::string> xLabels, yLabels, legend;
        for (const Text& t : texts()) {
            // The recorder does not say what a text is for, so it is sorted by place: X labels by
            // their row, Y labels by a right end exactly 5 units before the frame, legend pieces
            // by the row above the frame.
            if (t.y == bottom + 13) xLabels.push_back(t.text);
            else if (t.x + static_cast<int>(t.text.size()) * 13 + 5 == m) yLabels.push_back(t.text);
            else if (t.y == m - 26) legend.push_back(t.text);
        }
        EXPECT_EQ(xLabels, c.xLabels) << c.shows;
        EXPECT_EQ(yLabels, c.yLabels) << c.shows;
        EXPECT_EQ(legend, c.legend) << c.shows;
        EXPECT_EQ(calls("Polyline").size(), 1u) << c.shows;
    }
}

TEST_F(DrawGraphTest, ItemsBecomeCurves) {
    // What stands before the first = is a name and makes no curve, even when it is empty. Each
    // later = on the line starts another item.
    struct Case {
        const char* shows;
        const char* text;
        size_t curves;
    } cases[] = {
        {"three functions after the first =", "=sin(x)=cos(x)=tan(x-k)", 3},
        {"one curve per line", "a=x^2\nb=x^3", 2},
        {"a trailing = adds the curve y = 0", "f=x=", 2},
    };
    for (const Case& c : cases) {
        set(SettingField::FunctionText, c.text);
        ASSERT_EQ(draw(), 0) << c.shows;
        EXPECT_EQ(calls("Polyline").size(), c.curves) << c.shows;
    }
    // The recorder still holds the last case, "f=x=", and back() is the curve of the empty item
    // after its second =.
    auto last = calls("Polyline").back().points;
    // Sample 10 tells the two curves apart: y = x is near -9.8 there and would lie at row 848,
    // close to the bottom, while y = 0 lies at 480.
    EXPECT_EQ(last[10].y, 480) << "the empty item is drawn as y = 0";
}

TEST_F(DrawGraphTest, ComparisonFunctionIsDrawnInRedWithItsCaption) {
    set(SettingField::ComparisonText, "c=sin(x)");
    ASSERT_EQ(draw(), 0);
    int red = indexOf("CreatePen(PS_SOLID,1,RGB(255,0,0))");
    ASSERT_GE(red, 0);
    auto polylines = calls("Polyline");
    ASSERT_EQ(polylines.size(), 2u);
    auto lines = testing_hooks::recordedGdiLines(dc);
    // indexOf would find the first Polyline, which belongs to the main function. The comparison
    // curve is the last one, so the search runs to the end.
    int lastPolyline = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Polyline", 0) == 0) lastPolyline = static_cast<int>(i);
    EXPECT_GT(lastPolyline, red) << "the comparison curve is drawn with the red pen";
    std::vector<Text> all = texts();
    // The caption ends at the frame's right side: 11 characters of 13 units put its start at 1280
    // - 104 - 143 = 1033.
    Text caption{1280 - m - 13 * 11, m - 26, "CE's sin(x)"};
    EXPECT_NE(std::find(all.begin(), all.end(), caption), all.end());
}

TEST_F(DrawGraphTest, ComparisonKeepsLineFeedsInsideItsItemsAndDataHasNoCaption) {
    set(SettingField::ComparisonText, "c1=x=x^2");
    ASSERT_EQ(draw(), 0);
    // The caption drops the name c1 and joins the items with ", ".
    EXPECT_TRUE(drewText("CE's x, x^2"));
    set(SettingField::ComparisonText, "1,2,3,4");
    ASSERT_EQ(draw(), 0);
    for (const Text& t : texts()) EXPECT_NE(t.text.rfind("CE's", 0), 0u) << "data mode has no caption";
    // Four numbers make two points. The main text is still a function and draws no markers, so
    // both circles belong to the comparison data.
    EXPECT_EQ(calls("Ellipse").size(), 2u);
}

TEST_F(DrawGraphTest, PrintingWidensFrameAndCurvesOnly) {
    ASSERT_EQ(draw(1280, 960, true), 0);
    std::vector<std::vector<int>> pens;
    for (const GdiCall& p : calls("CreatePen")) pens.push_back(p.numbers);
    std::vector<std::vector<int>> expected = {{PS_SOLID, 2, static_cast<int>(RGB(0, 0, 255))},
                                              {PS_SOLID, 2, static_cast<int>(RGB(0, 0, 255))}};
    EXPECT_EQ(pens, expected) << "frame pen, then curve pen";
    // The ticks and zero lines come after the frame pen is released and before the curve pen.
    auto recorded = testing_hooks::recordedGdiLines(dc);
    // Both pens are recorded with the same text, so indexOf could find only the first. The
    // positions are collected to get at the curve pen.
    std::vector<int> penLines;
    for (size_t i = 0; i < recorded.size(); ++i)
        if (recorded[i].rfind("CreatePen", 0) == 0) penLines.push_back(static_cast<int>(i));
    ASSERT_EQ(penLines.size(), 2u);
    EXPECT_GT(indexOf("LineTo"), indexOf("Rectangle"));
    EXPECT_LT(indexOf("LineTo"), penLines[1]);
}

TEST_F(DrawGraphTest, GridLinesCrossTheFrame) {
    // The grid switch is a global and not a text field, so it is set directly.
    gridLines = 1;
    ASSERT_EQ(draw(), 0);
    // Ticks grow to half the whole area, 960 / 2 = 480 and 1280 / 2 = 640. That is more than half
    // the inside, so ticks from opposite sides overlap and look like one line across the frame.
    EXPECT_TRUE(drewLine({m + 268, bottom, m + 268, bottom - 480})) << "X tick of half the height";
    EXPECT_TRUE(drewLine({m, bottom - 188, m + 640, bottom - 188})) << "Y tick of half the width";
}

TEST_F(DrawGraphTest, ZeroLinesNeedZeroStrictlyInsideALinearRange) {
    struct Case {
        const char* shows;
        GraphType type;
        const char *xMin, *xMax;
        bool lineX, lineY;
    } cases[] = {
        {"X range 0 to 10: no line x = 0", GraphType::Linear, "0", "10", false, true},
        {"LogY keeps the line x = 0", GraphType::LogY, "-10", "10", true, false},
        {"LogY with X from 1 has no line x = 0", GraphType::LogY, "1", "10", false, false},
        {"LogX has no line y = 0", GraphType::LogX, "1", "10", false, false},
    };
    for (const Case& c : cases) {
        // All cases share one window, so each sets every field that an earlier one may have
        // changed. The logarithmic axis gets a minimum of 1, since zero or less would end the
        // drawing with a log-scale error.
        graphType = c.type;
        set(SettingField::XMin, c.xMin);
        set(SettingField::XMax, c.xMax);
        set(SettingField::YMin, c.type == GraphType::LogY ? "1" : "-10");
        set(SettingField::YSteps, c.type == GraphType::LogY ? "1" : "4");
        set(SettingField::XSteps, c.type == GraphType::LogX ? "1" : "4");
        ASSERT_EQ(draw(), 0) << c.shows;
        bool vertical = false, horizontal = false;
        for (const auto& l : lines()) {
            // Only a zero line can match: ticks stop short of the opposite side, and the frame is
            // drawn with Rectangle, which lines does not see.
            if (l[0] == l[2] && l[1] == bottom && l[3] == m) vertical = true;
            if (l[1] == l[3] && l[0] == m && l[2] == right) horizontal = true;
        }
        EXPECT_EQ(vertical, c.lineX) << c.shows;
        EXPECT_EQ(horizontal, c.lineY) << c.shows;
    }
}

TEST_F(DrawGraphTest, LogarithmicXAxisLabelsAndSamplingRunToTheLastLabel) {
    graphType = GraphType::LogX;
    set(SettingField::XMin, "1");
    set(SettingField::XMax, "50");
    set(SettingField::XSteps, "3");
    set(SettingField::FunctionText, "f=x");
    set(SettingField::YMin, "0");
    set(SettingField::YMax, "60");
    ASSERT_EQ(draw(), 0);
    // Y labels 0, 15, 30, 45 give L = 2: margin 39 + 13 * 4 = 91, so 4 hL = 104 stays.
    const char* labels[] = {"1", "2", "5", "10", "20", "50", "100"};
    // Three labels per decade are 1, 2 and 5 times the power of ten. The maximum of 50 falls
    // inside a decade, so the axis runs on to 100 and spans two decades.
    const double values[] = {1, 2, 5, 10, 20, 50, 100};
    std::vector<Text> all = texts();
    for (int j = 0; j < 7; ++j) {
        // Each decade takes 1072 / 2 = 536 units: the label 2 stands at 0.30103 * 536 + 104,
        // truncated to 265, and 10 stands at 640.
        int px = static_cast<int>(std::log10(values[j]) * W / 2 + m);
        int len = static_cast<int>(std::string(labels[j]).size());
        EXPECT_NE(std::find(all.begin(), all.end(), Text{px - (len * 13) / 2, bottom + 13, labels[j]}), all.end())
            << labels[j];
        EXPECT_TRUE(drewLine({px, bottom, px, bottom - 18})) << labels[j];
    }
    auto points = calls("Polyline").at(0).points;
    // The last sample is x = 99.1 or so. Had the sampling ended at 50, this point would lie inside
    // the Y range, near row 229, and not on the top edge.
    EXPECT_EQ(points[999].y, m) << "x runs on past the maximum of 50 toward 100, above the Y maximum of 60";
}

TEST_F(DrawGraphTest, LogarithmicYAxisLabelsSitBesideTheirTicks) {
    graphType = GraphType::LogY;
    set(SettingField::YMin, "1");
    set(SettingField::YMax, "1000");
    set(SettingField::YSteps, "1");
    set(SettingField::FunctionText, "f=10^((x+10)*3/20)");
    ASSERT_EQ(draw(), 0);
    // Expected rows for three decades over 752 units, about 250.67 each: 856 - 250.67 truncates to
    // 605 and 856 - 501.33 to 354.
    struct Label {
        const char* text;
        int row;
    } labels[] = {{"1", bottom}, {"10", 605}, {"100", 354}, {"1000", m}};
    std::vector<Text> all = texts();
    for (const Label& l : labels) {
        int len = static_cast<int>(std::string(l.text).size());
        EXPECT_NE(std::find(all.begin(), all.end(), Text{m - len * 13 - 5, l.row - 13, l.text}), all.end()) << l.text;
        EXPECT_TRUE(drewLine({m, l.row, m + 26, l.row})) << l.text;
    }
    // The curve 10^(3 (x + 10) / 20) is a straight line from corner to corner.
    auto points = calls("Polyline").at(0).points;
    // One unit of tolerance, because the row passes through a power and a logarithm and is then
    // truncated.
    EXPECT_NEAR(points[0].y, bottom, 1);
    EXPECT_NEAR(points[500].y, (bottom + m) / 2, 1);
}

TEST_F(DrawGraphTest, LogScaleErrorsStopTheDrawing) {
    struct Case {
        const char* shows;
        GraphType type;
        const char *minimum, *steps;
        const char* message;
        // True when the X axis was labelled before the drawing stopped, which happens only if the
        // error lies in the Y axis.
        bool xLabels;
    } cases[] = {
        {"zero X minimum", GraphType::LogX, "0", "3", "No negative or zero values allowed for  x log-scale.", false},
        {"six labels per decade", GraphType::LogX, "1", "6", "Labels/Decade must be 1 to 5, or 9", false},
        {"the positivity test comes first", GraphType::LogX, "-1", "6", "No negative or zero values allowed for  x log-scale.", false},
        {"zero Y minimum, after the X axis", GraphType::LogY, "0", "3", "No negative or zero values allowed for  y log-scale.", true},
    };
    for (const Case& c : cases) {
        graphType = c.type;
        // The fields set here are put back to linear defaults at the end of each pass, so that one
        // case's bad minimum cannot cause the next one's error.
        SettingField minimum = c.type == GraphType::LogX ? SettingField::XMin : SettingField::YMin;
        set(minimum, c.minimum);
        set(c.type == GraphType::LogX ? SettingField::XSteps : SettingField::YSteps, c.steps);
        testing_hooks::clearRecordedMessageBoxes();
        // A log-scale error ends the drawing but still returns 0, unlike an evaluation error,
        // which returns 1.
        EXPECT_EQ(draw(), 0) << c.shows;
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.shows;
        EXPECT_EQ(boxes[0].title, "Log-scale error");
        EXPECT_EQ(boxes[0].text, c.message) << c.shows;
        // The box has no owner here; a graph painted on a real window passes that window to its
        // range message.
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK));
        EXPECT_EQ(calls("Rectangle").size(), 1u) << "the frame stays: " << c.shows;
        // In the LogX cases the Y minimum is still -10, so a missing "-10" shows that the drawing
        // stopped before the Y labels too.
        EXPECT_EQ(drewText("-10"), c.xLabels) << c.shows;
        EXPECT_TRUE(calls("Polyline").empty()) << c.shows;
        EXPECT_FALSE(drewText("Radians")) << c.shows;
        set(minimum, "-10");
        set(SettingField::XSteps, "4");
        set(SettingField::YSteps, "4");
    }
}

// The main text (after preprocessing) and the comparison text have the same limit and message.
TEST_F(DrawGraphTest, InputOfSizeLimitIsDrawnAndOneMoreIsRefused) {
    std::string data;
    while (data.size() < 65535) data += "1,";
    // The loop overshoots to 65536 characters. Cutting one removes the last comma, so the text
    // ends in a digit and the "1" appended in the refused cases makes it exactly one character too
    // long.
    data.resize(65535);
    // Three characters plus 65532 blanks make 65535, the longest text that is accepted.
    const std::string comparison = "c=x" + std::string(65532, ' ');  // blanks do not change the curve
    struct Case {
        const char* what;
        std::string functionText, comparisonText;
        bool drawn;
        const char* shows;  // a call that shows the long text was drawn
        size_t count;       // at least this many of them
    } cases[] = {
        {"main text of 65535", data, "", true, "Ellipse", 1},
        {"comparison text of 65535", "f=x", comparison, true, "Polyline", 2},
        {"main text of 65536", data + "1", "", false, nullptr, 0},
        {"comparison text of 65536", "f=x", comparison + " ", false, nullptr, 0},
        {"both too long", data + "1", comparison + " ", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_hooks::clearRecordedMessageBoxes();
        set(SettingField::FunctionText, c.functionText.c_str());
        set(SettingField::ComparisonText, c.comparisonText.c_str());
        // Makes sure the control holds the whole text. If it had been shortened on the way in, the
        // case would no longer test the limit.
        ASSERT_EQ(readSettingText(SettingField::ComparisonText), c.comparisonText);
        EXPECT_EQ(draw(), 0);
        if (c.drawn) {
            EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
            EXPECT_GE(calls(c.shows).size(), c.count);
            continue;
        }
        // One box is expected even when both texts are too long.
        ASSERT_EQ(messageTitles(), std::vector<std::string>{"Input too large!"});
        EXPECT_EQ(testing_hooks::recordedMessageBoxes()[0].text, "Function or data input must be less than 65536 chacters");
        // The length test comes before any output: not even the frame is recorded, in contrast to
        // a log-scale error.
        EXPECT_TRUE(testing_hooks::recordedGdiLines(dc).empty()) << "nothing is drawn";
    }
}

TEST_F(DrawGraphTest, AnEvaluationErrorStopsTheDrawingWithResultOne) {
    set(SettingField::FunctionText, "f=sqrt(x)");
    // Sampling starts at x = -10, where sqrt fails, so the curve stops at its first point and the
    // message appears once and not for every sample.
    EXPECT_EQ(draw(), 1);
    EXPECT_EQ(messageTitles().size(), 1u) << "the built-in's own message";
    EXPECT_TRUE(calls("Polyline").empty()) << "the curve being filled is not drawn";
    EXPECT_TRUE(drewText("Radians")) << "texts drawn before the curves stay";
    EXPECT_FALSE(drewText("k2=0")) << "nothing after the stop";
}

TEST_F(DrawGraphTest, AnErrorAlreadyReportedStopsAtTheFirstSample) {
    // drawGraph does not clear this flag on entry: an error left over from earlier ends the first
    // function curve, after the frame has been drawn.
    errorReported = 1;
    EXPECT_EQ(draw(), 1);
    EXPECT_EQ(calls("Rectangle").size(), 1u);
    EXPECT_TRUE(calls("Polyline").empty());
    // Set again so that the data case surely starts with the flag raised, whatever the first
    // drawing left in it.
    errorReported = 1;
    set(SettingField::FunctionText, "1,2,3,4");
    EXPECT_EQ(draw(), 0) << "data curves evaluate nothing";
}

TEST_F(DrawGraphTest, UndefinedSamplesAreDrawnOnTheTopEdge) {
    set(SettingField::FunctionText, "f=1/(x-x)");
    // Division by zero is not an evaluation error here: no sample stops the drawing, unlike sqrt
    // of a negative number.
    ASSERT_EQ(draw(), 0);
    auto undefinedPoints = calls("Polyline").at(0).points;
    // ASSERT and not EXPECT, so a failure is reported once and not for up to a thousand samples.
    for (size_t i = 0; i < undefinedPoints.size(); ++i) ASSERT_EQ(undefinedPoints[i].y, m) << i;
}

TEST_F(DrawGraphTest, AutoScaleInFunctionModeSetsTheYLabels) {
    yAutoScale = 1;
    ASSERT_EQ(draw(), 0);
    // The parabola runs from -10 at x = 0 to 90 at x = -10, so four steps are 25 apart.
    for (const char* label : {"-10", "15", "40", "65", "90"}) EXPECT_TRUE(drewText(label)) << label;
    EXPECT_EQ(readSettingText(SettingField::YMax), "10") << "the fields keep their texts";
}

TEST_F(DrawGraphTest, DataMarkersAlternateBetweenCirclesAndSquares) {
    set(SettingField::FunctionText, "-5,5,5,5,5,-7,-5, -7,-5,5@0,5,3,2,-3,2,0,5");
    ASSERT_EQ(draw(), 0);
    auto ellipses = calls("Ellipse");
    auto rectangles = calls("Rectangle");
    ASSERT_EQ(ellipses.size(), 5u);
    // Square markers are drawn with Rectangle like the frame, so the frame has to be counted in.
    // The @ starts the second data set, whose four points get the squares.
    ASSERT_EQ(rectangles.size(), 1u + 4u) << "frame and four squares";
    // Markers reach 1072 / 150 = 7 units to each side. The first point (-5, 5) maps to column 372
    // and row 292, so its circle runs from 365 to 379 and from 285 to 299.
    int d = W / 150;
    int px = m + static_cast<int>((-5.0 + 10) * W / 20), py = static_cast<int>(bottom - (5.0 + 10) * H / 20);
    EXPECT_EQ(ellipses[0].numbers, (std::vector<int>{px - d, py - d, px + d, py + d}));
    auto polylines = calls("Polyline");
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].points.size(), 5u);
    EXPECT_EQ(polylines[1].points.size(), 4u);
    EXPECT_LT(indexOf("Ellipse"), indexOf("Polyline")) << "the line is drawn over the markers";
}

TEST_F(DrawGraphTest, DataOutsideTheXRangeHasItsLineEndOnTheFrame) {
    set(SettingField::FunctionText, "20,0,0,0");
    ASSERT_EQ(draw(), 0);
    auto line = calls("Polyline").at(0).points;
    EXPECT_EQ(line[0].x, right) << "line end clamped to the right side";
    // x = 20 lies 30 above the minimum, so its column is 104 + 1608 = 1712, beyond the whole area.
    // Only the line end is clamped to the frame, not the marker.
    int px = m + static_cast<int>(30.0 * W / 20);
    EXPECT_EQ(calls("Ellipse").at(0).numbers[0], px - W / 150) << "the marker stays at its own column";
}

TEST_F(DrawGraphTest, NonPositiveXOnALogAxisHasNoMarker) {
    graphType = GraphType::LogX;
    set(SettingField::XMin, "1");
    set(SettingField::XMax, "100");
    set(SettingField::XSteps, "1");
    set(SettingField::FunctionText, "-1,5\n10,5");
    ASSERT_EQ(draw(), 0);
    // -1 has no logarithm and gets no circle, but its point stays in the polyline, so the line
    // still has both ends.
    EXPECT_EQ(calls("Ellipse").size(), 1u);
    auto line = calls("Polyline").at(0).points;
    EXPECT_EQ(line[0].x, m) << "on the frame's left side";
}

TEST_F(DrawGraphTest, PointsOfARangeNearTheLargestDoublesGetTheirRows) {
    // A Y range of 1e308: the product of a y inside it and the frame's height overflows, so
    // the mapping divides first; 0 lies 10 / 1e308 of the height below the top.
    set(SettingField::YMin, "-1e308");
    set(SettingField::FunctionText, "0,0\n2,20");
    ASSERT_EQ(draw(), 0);
    auto ellipses = calls("Ellipse");
    ASSERT_EQ(ellipses.size(), 2u) << "both points have markers";
    int frameTop = calls("Rectangle").at(0).numbers[1];
    for (const GdiCall& marker : ellipses)
        EXPECT_EQ(marker.numbers[1] + marker.numbers[3], 2 * frameTop) << "both on the top row";
    EXPECT_EQ(calls("Polyline").at(0).points.size(), 2u) << "the line keeps both points";
}

TEST_F(DrawGraphTest, LongDataSetsAreDrawnWhole) {
    std::string data;
    // x cycles through -10 to 9 and so stays inside the default range, while y is always 0.
    for (int i = 0; i < 2500; ++i) data += std::to_string(i % 20 - 10) + ",0\n";
    set(SettingField::FunctionText, data.c_str());
    ASSERT_EQ(draw(), 0);
    EXPECT_EQ(calls("Ellipse").size(), 2500u);
    size_t points = 0;
    auto polylines = calls("Polyline");
    for (const GdiCall& p : polylines) points += p.points.size();
    // Each joint is stored twice, as the end of one piece and the start of the next, so n pieces
    // hold n - 1 extra points: three pieces would hold 2502.
    EXPECT_EQ(points, 2500u + polylines.size() - 1) << "pieces share their joining points";
    for (size_t i = 1; i < polylines.size(); ++i)
        EXPECT_EQ(polylines[i].points.front().x, polylines[i - 1].points.back().x);
}

TEST_F(DrawGraphTest, XRangeMessageListsPointsOncePerPlot) {
    yAutoScale = 1;
    set(SettingField::FunctionText, "0,1\n20,3\n5,-2");
    ASSERT_EQ(draw(), 0);
    const auto& boxes = testing_hooks::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "X Range Error");
    // Only (20, 3) is outside -10 to 10, and it is listed with six decimals.
    EXPECT_EQ(boxes[0].text, "The following points are\noutside the range of X:\n20.000000 3.000000");
    EXPECT_EQ(rangeWarningShown, 1);
    // The scale runs from -2 to 3 in steps of 1.25. The maximum of 3 belongs to the point outside
    // the X range, so such points still count for the Y scale.
    for (const char* label : {"-2", "-0.75", "0.5", "1.75", "3"}) EXPECT_TRUE(drewText(label)) << label;
    ASSERT_EQ(draw(), 0);
    // The record is not cleared between the two draws, so a count of one means that the second
    // added nothing.
    EXPECT_EQ(testing_hooks::recordedMessageBoxes().size(), 1u) << "a repaint stays silent";
}

TEST_F(DrawGraphTest, XRangeMessageIsOwnedByTheWindowTheGraphPaints) {
    yAutoScale = 1;
    set(SettingField::FunctionText, "20,3");
    // A window's own device context takes the place of the recorder, so dc stays null and only the
    // message box can be examined.
    HDC windowDC = GetDC(window);
    ASSERT_NE(windowDC, nullptr);
    EXPECT_EQ(drawGraph(windowDC, 300, 200, false), 0);
    ReleaseDC(window, windowDC);
    const auto& boxes = testing_hooks::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_EQ(boxes[0].title, "X Range Error");
}

TEST_F(DrawGraphTest, XRangeListingStopsGrowingPast500Characters) {
    yAutoScale = 1;
    std::string data;
    for (int i = 0; i < 100; ++i) data += "100,1\n";
    set(SettingField::FunctionText, data.c_str());
    ASSERT_EQ(draw(), 0);
    std::string text = testing_hooks::recordedMessageBoxes().at(0).text;
    EXPECT_GE(text.size(), 500u);
    // Each entry here has 19 characters and a line break. The length may pass 500 by less than one
    // entry, whereas all 100 entries would need about 2000 characters.
    EXPECT_LT(text.size(), 500u + 22u);
}

TEST_F(DrawGraphTest, DegenerateRangesDrawFrameAndTextsButNoCurves) {
    // Each case leaves nothing to scale by: a Y span of zero, an X span of zero for data, or an
    // inside height of 150 - 208, which is negative. The drawing still returns 0 and keeps the
    // frame, titles and legend.
    struct Case {
        const char* shows;
        const char *xMin, *xMax, *yMin, *yMax, *text;
        int width, height;
    } cases[] = {
        {"empty Y range", "-10", "10", "5", "5", "f=x", 1280, 960},
        {"empty X range in data mode", "3", "3", "-10", "10", "3,1,3,2", 1280, 960},
        {"an area smaller than twice the margin", "-10", "10", "-10", "10", "f=x", 1280, 150},
    };
    for (const Case& c : cases) {
        set(SettingField::XMin, c.xMin);
        set(SettingField::XMax, c.xMax);
        set(SettingField::YMin, c.yMin);
        set(SettingField::YMax, c.yMax);
        set(SettingField::FunctionText, c.text);
        ASSERT_EQ(draw(c.width, c.height), 0) << c.shows;
        EXPECT_TRUE(calls("Polyline").empty()) << c.shows;
        EXPECT_TRUE(calls("Ellipse").empty()) << c.shows;
        EXPECT_EQ(calls("Rectangle").size(), 1u) << c.shows;
        EXPECT_TRUE(drewText("X-Y Graph")) << c.shows;
        EXPECT_TRUE(drewText("k2=0")) << c.shows;
    }
}

TEST_F(DrawGraphTest, AnEmptyXRangeStillDrawsFunctions) {
    set(SettingField::XMin, "2");
    set(SettingField::XMax, "2");
    ASSERT_EQ(draw(), 0);
    auto points = calls("Polyline").at(0).points;
    // y is 2 * 2 - 10 = -6 at every sample, which is inside the Y range, so the equal rows do not
    // come from clamping to the top edge.
    EXPECT_EQ(points.front().y, points.back().y) << "every sample at x = 2";
}

TEST_F(DrawGraphTest, AbsurdCountsStayBounded) {
    set(SettingField::YSteps, "2000000000");
    set(SettingField::XSteps, "2000000000");
    ASSERT_EQ(draw(640, 480), 0);
    // The allowance of 20 covers the titles and legend, which are recorded as TextOutA calls too.
    EXPECT_LE(calls("TextOutA").size(), 640u + 480u + 20u) << "no more labels than units along each axis";

    set(SettingField::YSteps, "4");
    set(SettingField::XSteps, "4");
    set(SettingField::ParmSteps, "2000000000");
    set(SettingField::ParmMax, "1");
    ASSERT_EQ(draw(640, 480), 0);
    EXPECT_EQ(calls("Polyline").size(), 1000u) << "the sweep is drawn with at most 1000 steps";
    // The last legend entry has no trailing ", ", so the exact text "k=1" shows that the final
    // step, not an earlier one, reaches the maximum.
    EXPECT_TRUE(drewText("k=1")) << "and still ends at parmMax";
}

TEST_F(DrawGraphTest, LogAxisWithoutRoomForDecadesShowsItsFirstLabelOnly) {
    graphType = GraphType::LogLog;
    set(SettingField::XMin, "10");
    set(SettingField::XMax, "10");
    set(SettingField::XSteps, "3");
    set(SettingField::YMin, "1");
    set(SettingField::YMax, "100");
    set(SettingField::YSteps, "1");
    set(SettingField::FunctionText, "f=x");
    ASSERT_EQ(draw(), 0);
    std::vector<Text> all = texts();
    // Counts the labels in the row under the frame, as the Y axis draws a "10" of its own that
    // drewText cannot tell apart.
    int xLabels = 0;
    for (const Text& t : all)
        if (t.y == 960 - m + 13) ++xLabels;
    EXPECT_EQ(xLabels, 1);
    EXPECT_TRUE(drewText("10"));
    EXPECT_TRUE(calls("Polyline").empty()) << "no curve through a span of zero decades";
}

TEST_F(DrawGraphTest, TitlesAreCutToTheirLimitsAndTheTimeStampIsDrawn) {
    // Both titles are longer than their limits, which are 63 characters for the main title and 127
    // for the Y title.
    std::string longTitle(100, 'T');
    set(SettingField::MainTitle, longTitle.c_str());
    std::string longY(200, 'Y');
    set(SettingField::YAxisTitle, longY.c_str());
    std::string longNumber = "1" + std::string(69, '0');  // 1E69, read from its first 63 characters
    set(SettingField::XMax, longNumber.c_str());
    // timeSaved is a global buffer of fixed size; snprintf limits the copy to it and always ends
    // it with a zero.
    snprintf(timeSaved, sizeof timeSaved, "%s", "1/3/2008 0:05 AM");
    angleUnit = 1;
    ASSERT_EQ(draw(), 0);
    EXPECT_TRUE(drewText(std::string(63, 'T')));
    EXPECT_TRUE(drewText(std::string(127, 'Y')));
    std::vector<Text> all = texts();
    // The time stamp sits in the bottom left corner, one label character in from the edge and one
    // label height up.
    EXPECT_NE(std::find(all.begin(), all.end(), Text{13, 960 - 26, "1/3/2008 0:05 AM"}), all.end());
    EXPECT_TRUE(drewText("Degrees"));
    // The first 63 characters are a 1 and 62 zeros, so the value read is 1E62 and not 1E69.
    EXPECT_TRUE(drewText("1E+062")) << "the X maximum label";
}

TEST_F(DrawGraphTest, ATitleCutNeverSplitsACharacter) {
    // Each sign takes three bytes in UTF-8, so a cut by byte count can fall inside one.
    const std::string euros = "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac";  // four euro signs
    struct Case {
        SettingField field;
        size_t limit;
    } cases[] = {{SettingField::MainTitle, 63}, {SettingField::XAxisTitle, 63}, {SettingField::YAxisTitle, 127}};
    for (const Case& c : cases) {
        // The limit falls on the second byte of the first euro sign.
        const std::string before = std::string(c.limit - 13, 'a') + " der L\xc3\xa4nge ";
        // The German part has 12 bytes, as its umlaut takes two, which brings the text to one byte
        // below the limit. A plain cut would then keep only the first byte of the euro sign.
        ASSERT_EQ(before.size(), c.limit - 1);
        set(c.field, (before + euros).c_str());
        ASSERT_EQ(draw(), 0);
        EXPECT_TRUE(drewText(before)) << "backs off to the character it would split";
        set(c.field, "title");
    }
}

TEST_F(DrawGraphTest, LabelsAndSweepLegendShowZeroWhereTheStepsLandOnIt) {
    set(SettingField::XMin, "-0.7");
    set(SettingField::XMax, "0.5");
    set(SettingField::XSteps, "12");
    set(SettingField::ParmMin, "-0.7");
    set(SettingField::ParmMax, "0.5");
    set(SettingField::ParmSteps, "13");
    set(SettingField::FunctionText, "Function=k");
    ASSERT_EQ(draw(), 0);
    // Steps of 0.1 from -0.7 do not add up to exactly zero in binary; a leftover of about 1E-16
    // would show as a label with E-016. The 13 sweep values make the same 12 intervals as the X
    // axis, so axis and legend are both tested.
    for (const Text& t : texts()) EXPECT_EQ(t.text.find("E-016"), std::string::npos) << t;
    EXPECT_TRUE(drewText("0"));
    EXPECT_TRUE(drewText("-0.1"));
    EXPECT_TRUE(drewText("0.1"));
    EXPECT_TRUE(drewText("k=-0.1, "));
    EXPECT_TRUE(drewText("k=0, "));
    EXPECT_TRUE(drewText("k=0.5"));
}

TEST_F(DrawGraphTest, RangesAtTheEndsOfTheDoublesGetFiniteLabels) {
    // Both ends fit in a double, but their difference of 2E308 does not, so a plain maximum minus
    // minimum would be infinite and spoil the labels.
    for (SettingField field : {SettingField::XMin, SettingField::YMin}) set(field, "-1E+308");
    for (SettingField field : {SettingField::XMax, SettingField::YMax}) set(field, "1E+308");
    ASSERT_EQ(draw(), 0);
    for (const Text& t : texts()) {
        EXPECT_EQ(t.text.find("INF"), std::string::npos) << t;
        EXPECT_EQ(t.text.find("NAN"), std::string::npos) << t;
    }
    for (const char* label : {"-1E+308", "-5E+307", "0", "5E+307", "1E+308"}) {
        int drawn = 0;
        // The comparison adds 1 for each match. Both axes have the same range, so every label must
        // appear exactly twice.
        for (const Text& t : texts()) drawn += t.text == label;
        EXPECT_EQ(drawn, 2) << label << " on both axes";
    }
}

}  // namespace
