// The view options on the recorder: with all of them off every example graph draws the very
// calls it drew before they existed; Curve Colours gives each curve a palette pen and the
// texts that name curves their colours; Smooth Lines and the curve width change the curve
// pens only; Light Grid draws the grid in grey inside the frame, under the zero lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "document/graph_file.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/axes.h"
#include "plot/curve_pens.h"
#include "plot/draw_graph.h"
#include "tests/support/settings_window.h"

namespace {

using testing_hooks::GdiCall;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// Starts from a default ViewOptions, so curve colours are the only thing that differs from the
// classic look in drawings made with it.
ViewOptions colours() {
    ViewOptions view;
    view.curveColours = true;
    return view;
}

// Owns the settings window and at most one recorder DC. The DC outlives draw(), because calls(),
// polylineColours() and colourOfText() query the recorded drawing afterwards; the next draw() or
// TearDown() releases it. The queries therefore answer for the latest drawing alone and need a
// draw() before them.
struct ViewOptionsTest : ::testing::Test {
    HWND window = nullptr;
    HDC dc = nullptr;

    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        // This flag, like errorReported in TearDown(), is a global that outlives the fixture, so
        // it is reset here to keep one test's warning from influencing the next.
        rangeWarningShown = 0;
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
    }
    void TearDown() override {
        // Runs first so that the last drawing of a test gets the same leak and pen checks as those
        // that a later draw() replaced.
        release();
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
        DestroyWindow(window);
    }
    // Checks a finished drawing before its recorder is thrown away. Since both draw() and
    // TearDown() come through here, each drawing of a test is checked for leftover objects,
    // reported problems and a restored pen, without the test asking for it.
    void release() {
        // The first draw() of a test has nothing to release, nor has TearDown() in a test that
        // never drew.
        if (dc == nullptr) return;
        EXPECT_TRUE(testing_hooks::undeletedGdiObjects(dc).empty()) << "every pen and font is released";
        EXPECT_TRUE(testing_hooks::gdiProblems(dc).empty());
        EXPECT_EQ(testing_hooks::selectedPenName(dc), "BLACK_PEN") << "the entry pen is selected again";
        testing_hooks::deleteRecorderDC(dc);
        // Marks the DC as gone, so that a second release() returns early instead of deleting it
        // twice.
        dc = nullptr;
    }

    // A field keeps its text until it is set again, so a test with two drawings sets just the
    // fields that change between them.
    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }

    // Draws into a new recorder of the given size and returns its whole log as text lines, for
    // comparisons of complete drawings. The result check on drawGraph does not abort, so the lines
    // come back even when the drawing reports an error.
    std::vector<std::string> draw(const ViewOptions& view, int width = 1280, int height = 960, bool printing = false) {
        release();
        testing_hooks::RecorderSettings settings;
        settings.width = width;
        settings.height = height;
        dc = testing_hooks::createRecorderDC(settings);
        EXPECT_EQ(drawGraph(dc, width, height, printing, view, nullptr), 0);
        return testing_hooks::recordedGdiLines(dc);
    }
    std::vector<GdiCall> calls(const char* name) { return testing_hooks::recordedGdiCallsNamed(dc, name); }
    // One colour per Polyline call, in drawing order, so both the number and the order of the
    // curves are compared. Smooth curves are recorded as PolylineFine and do not appear here.
    std::vector<COLORREF> polylineColours() {
        std::vector<COLORREF> colours;
        for (const GdiCall& c : calls("Polyline")) colours.push_back(c.penColor);
        return colours;
    }
    // The colour each text was drawn in, by its text.
    COLORREF colourOfText(const std::string& text) {
        // The first call with exactly this text decides; later repeats of the same text are not
        // looked at.
        for (const GdiCall& c : calls("TextOutA"))
            if (c.string == text) return c.textColor;
        ADD_FAILURE() << "no text " << text;
        // No RGB() value equals CLR_INVALID, so the caller's comparison fails too instead of
        // matching by chance.
        return CLR_INVALID;
    }
};

// Binary mode keeps the bytes as stored, without translating line ends. A file that cannot be
// opened gives an empty string, which the caller has to rule out.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at newlines and drops them: "a\nb\n" and "a\nb" both give {"a", "b"}, because a final
// newline leaves start at the end of the text and the loop stops. Empty lines in the middle are
// kept, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline ends at the end of the text. Left at npos, end + 1 would
        // wrap to 0 and the loop would begin again at the first line.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The logs in classic_calls/ were recorded (qvtplot render FILE --calls, 1024 x 768) before the
// view options were written; they stand for the classic look.
TEST_F(ViewOptionsTest, AllOptionsOffDrawTheExamplesWithTheCallsOfTheClassicLook) {
    for (const char* name : {"data_with_comparison", "jacobi_elliptic", "log_log", "swept_family"}) {
        SCOPED_TRACE(name);
        const std::string graph = std::string(QVT_EXAMPLES_DIR) + "/" + name + ".qvt";
        ASSERT_EQ(readGraphFile(window, graph.c_str()), GraphFileOutcome::Read);
        const std::vector<std::string> classic = linesOf(fileText(std::string(QVT_CLASSIC_CALLS_DIR) + "/" + name + ".calls"));
        ASSERT_GT(classic.size(), 50u);
        EXPECT_EQ(draw(ViewOptions{}, 1024, 768), classic);
        ViewOptions lightGridOnly;
        lightGridOnly.lightGrid = true;
        // Without a grid, only the curves change: they are cut at the frame.
        auto curvesLeftOut = [](std::vector<std::string> lines) {
            std::erase_if(lines, [](const std::string& line) { return line.rfind("Polyline(", 0) == 0; });
            return lines;
        };
        if (gridLines == 0) {
            EXPECT_EQ(curvesLeftOut(draw(lightGridOnly, 1024, 768)), curvesLeftOut(classic)) << "no grid, nothing to lighten";
        }
    }
}

TEST_F(ViewOptionsTest, CurveColoursGiveEachItemAPalettePenAndItsNameTheSameColour) {
    set(SettingField::FunctionText, "=sin(x)=cos(x)@x");
    draw(colours());
    // The palette index counts the items from left to right and runs on across the "@", so x is
    // the third curve and gets index 2.
    EXPECT_EQ(polylineColours(), (std::vector<COLORREF>{curveColour(0), curveColour(1), curveColour(2)}));
    EXPECT_EQ(calls("CreatePen").size(), 4u) << "the frame's pen and one pen per colour";
    EXPECT_EQ(colourOfText("sin(x)"), curveColour(0));
    EXPECT_EQ(colourOfText("cos(x)"), curveColour(1));
    EXPECT_EQ(colourOfText("x"), curveColour(2));
    EXPECT_EQ(colourOfText(", "), black) << "the separators in the text colour";
    EXPECT_EQ(colourOfText("@"), black);
    EXPECT_EQ(colourOfText("k2=0"), black) << "the fixed parameters name no curve";
    EXPECT_EQ(colourOfText("X-Axis"), black);

    // The pieces stand where the one text of the classic look stands, one after the other.
    std::vector<std::string> pieces;
    std::vector<int> columns;
    // For TextOutA the first two numbers are x and y. The row y = 52 holds the function caption,
    // so this filter leaves out axis names, labels and parameters.
    for (const GdiCall& c : calls("TextOutA"))
        if (c.numbers[1] == 2 * 26) pieces.push_back(c.string), columns.push_back(c.numbers[0]);
    // Stops here on a mismatch, as the columns below only make sense for exactly these five
    // pieces.
    ASSERT_EQ(pieces, (std::vector<std::string>{"sin(x)", ", ", "cos(x)", "@", "x"}));
    const int start = 640 - (13 * 16) / 2;  // "sin(x), cos(x)@x" is 16 characters, wL = 13
    // With start = 640 - 104 = 536 the pieces begin at 536, 614, 640, 718 and 731: each starts
    // where the characters before it end, at 13 units per character, so splitting the text moves
    // nothing.
    EXPECT_EQ(columns, (std::vector<int>{start, start + 6 * 13, start + 8 * 13, start + 14 * 13, start + 15 * 13}));
}

TEST_F(ViewOptionsTest, ANameOnTheNextLineTakesTheColourOfTheCurveItNames) {
    set(SettingField::FunctionText, "a=x^2\nb=x^3");
    draw(colours());
    EXPECT_EQ(colourOfText("x^2"), curveColour(0));
    // The line break and the name after it form one piece, drawn in the colour of the second curve
    // and not in that of the line it ends.
    EXPECT_EQ(colourOfText("\nb"), curveColour(1));
    EXPECT_EQ(colourOfText("x^3"), curveColour(1));
}

TEST_F(ViewOptionsTest, ASweepColoursEveryStepAndTheLegendNamesThemWhenThereIsOneItem) {
    set(SettingField::FunctionText, "=x*k");
    set(SettingField::ParmMin, "1");
    set(SettingField::ParmMax, "7");
    set(SettingField::ParmSteps, "7");
    draw(colours());
    std::vector<COLORREF> expected;
    for (int p = 0; p < 7; ++p) expected.push_back(curveColour(p));
    EXPECT_EQ(polylineColours(), expected);
    EXPECT_EQ(expected[6], expected[0]) << "the palette starts again";
    EXPECT_EQ(calls("CreatePen").size(), 1u + curvePaletteSize) << "a pen per colour, not per curve";
    EXPECT_EQ(colourOfText("k=1, "), curveColour(0));
    EXPECT_EQ(colourOfText("k=3, "), curveColour(2));
    EXPECT_EQ(colourOfText("k=7"), curveColour(6));
    EXPECT_EQ(colourOfText("x*k"), black) << "an item drawn in every colour of the sweep";

    // One item swept once: the curve of every item its own colour, as without a sweep.
    set(SettingField::FunctionText, "=x*k=x+k");
    set(SettingField::ParmSteps, "1");
    draw(colours());
    EXPECT_EQ(polylineColours(), (std::vector<COLORREF>{curveColour(0), curveColour(1)}));
    EXPECT_EQ(colourOfText("k=1"), black) << "one step of two curves has no one colour";
}

// A sweep of several items: each step one colour for all of its items, each item beyond the
// first its own dash, and the k=... legend in the steps' colours; the items' names stay black.
TEST_F(ViewOptionsTest, ASweptFamilyOfSeveralItemsIsColouredByKAndDashedByItem) {
    set(SettingField::FunctionText, "=x*k=x+k=x-k=k=2*k");
    set(SettingField::ParmMin, "-2");
    set(SettingField::ParmMax, "2");
    set(SettingField::ParmSteps, "3");
    draw(colours());
    const int solid = PS_SOLID, dash = PS_DASH, dot = PS_DOT, dashDot = PS_DASHDOT;
    struct Curve {
        COLORREF colour;
        int style;
    };
    std::vector<Curve> expected;
    for (int p = 0; p < 3; ++p)
        for (int style : {solid, dash, dot, dashDot, solid}) expected.push_back(Curve{curveColour(p), style});
    const std::vector<GdiCall> lines = calls("Polyline");
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].penColor, expected[i].colour) << "curve " << i;
        EXPECT_EQ(lines[i].penStyle, expected[i].style) << "curve " << i;
    }
    EXPECT_EQ(colourOfText("k=-2, "), curveColour(0));
    EXPECT_EQ(colourOfText("k=0, "), curveColour(1));
    EXPECT_EQ(colourOfText("k=2"), curveColour(2));
    EXPECT_EQ(colourOfText("x*k, x+k, x-k, k, 2*k"), black);
    EXPECT_EQ(calls("CreatePen").size(), 1u + 3 * 4) << "a pen per colour and dash, not per curve";

    // Smooth and wide, the dashes keep both.
    ViewOptions smoothWide = colours();
    smoothWide.smoothLines = true;
    smoothWide.curveWidth = 2;
    draw(smoothWide);
    EXPECT_EQ(calls("PolylineFine")[1].penStyle, PS_DASH | PS_SMOOTH);
    EXPECT_EQ(calls("PolylineFine")[1].penWidth, 2);
}

TEST_F(ViewOptionsTest, DataSetsTakeTheirColoursAndTheComparisonStaysRed) {
    set(SettingField::FunctionText, "0,0,1,1@0,1,1,0");
    set(SettingField::ComparisonText, "c=x");
    draw(colours());
    EXPECT_EQ(polylineColours(), (std::vector<COLORREF>{curveColour(0), curveColour(1), red}));
    for (const GdiCall& marker : calls("Ellipse")) EXPECT_EQ(marker.penColor, curveColour(0));
    for (const GdiCall& marker : calls("Rectangle")) {
        if (marker.numbers[0] != 104) {  // the frame is at 104
            EXPECT_EQ(marker.penColor, curveColour(1));
        }
    }
    EXPECT_EQ(colourOfText("0,0,1,1"), curveColour(0));
    EXPECT_EQ(colourOfText("0,1,1,0"), curveColour(1));
    EXPECT_EQ(colourOfText("CE's x"), red) << "the caption names the red curves";
}

TEST_F(ViewOptionsTest, SmoothLinesAndWidthChangeTheCurvePensOnly) {
    set(SettingField::ComparisonText, "c=x");
    ViewOptions view;
    view.smoothLines = true;
    view.curveWidth = 3;
    struct Case {
        const char* name;
        bool printing;
        int curveWidth;
    } cases[] = {{"screen", false, 3}, {"paper doubles the width", true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(view, 1280, 960, c.printing);
        std::vector<GdiCall> pens = calls("CreatePen");
        ASSERT_EQ(pens.size(), 3u);
        EXPECT_EQ(pens[0].numbers, (std::vector<int>{PS_SOLID, c.printing ? 2 : 1, int(RGB(0, 0, 255))})) << "the frame";
        EXPECT_EQ(pens[1].numbers, (std::vector<int>{PS_SOLID | PS_SMOOTH, c.curveWidth, int(RGB(0, 0, 255))}));
        EXPECT_EQ(pens[2].numbers, (std::vector<int>{PS_SOLID | PS_SMOOTH, c.curveWidth, int(red)}));
        EXPECT_EQ(pens[1].text, "CreatePen(PS_SOLID|PS_SMOOTH," + std::to_string(c.curveWidth) + ",RGB(0,0,255))");
        for (const GdiCall& line : calls("LineTo")) EXPECT_EQ(line.pen, "BLACK_PEN") << "ticks and zero lines as they are";
        // The curves go to the device between the pixels: x at the columns, in sixteenths.
        EXPECT_TRUE(calls("Polyline").empty());
        std::vector<GdiCall> fine = calls("PolylineFine");
        ASSERT_EQ(fine.size(), 2u);
        // x^2-10 is cut where it leaves the frame at the top: it starts on the edge.
        EXPECT_EQ(fine[0].points.front().y, 16 * 104);
        auto atColumn = [](const GdiCall& line, int column) {
            for (const POINT& p : line.points)
                if (p.x == 16 * column) return p.y;
            return -1;
        };
        EXPECT_EQ(atColumn(fine[0], 104 + 1072 / 2), 16 * 856) << "x^2-10 at x = 0: the bottom edge";
        EXPECT_EQ(fine[1].points[1].x, 16 * (104 + 1072 / 1000));
        EXPECT_EQ(fine[1].points[500].y, 16 * 480) << "the comparison's x at x = 0: the line y = 0";
        // Column 641 is x = 20 * 537 / 1072 - 10 = 0.018657, 0.7015 pixels above: 11.22 sixteenths.
        EXPECT_EQ(fine[1].points[501].y, 16 * 480 - 11);
    }
}

TEST_F(ViewOptionsTest, ALightGridIsGreyInsideTheFrameUnderTheZeroLines) {
    setGridLines(1);
    ViewOptions view;
    view.lightGrid = true;
    std::vector<std::string> lines = draw(view);
    // The grid setting is global, so it is put back right after the drawing. The checks below read
    // the recorder and no longer depend on it.
    setGridLines(0);
    std::vector<GdiCall> pens = calls("CreatePen");
    ASSERT_GE(pens.size(), 3u);
    // The numbers of a CreatePen call are style, width and colour. Entry 0 is skipped because the
    // frame's pen is created first.
    EXPECT_EQ(pens[1].numbers, (std::vector<int>{PS_SOLID, 1, int(lightGridColour)}));
    EXPECT_EQ(pens[2].numbers, (std::vector<int>{PS_SOLID, 1, int(lightGridColour)})) << "one for each axis";

    // Frame 104..1176 x 104..856; grid lines at every quarter, the frame's sides left out.
    std::vector<std::vector<int>> grey, plain;
    std::vector<int> from;
    for (const GdiCall& c : testing_hooks::recordedGdiCalls(dc)) {
        // A segment is put together from a MoveToEx and the LineTo after it. LineTo does not move
        // the start on, so this reading relies on each line being drawn as such a pair.
        if (c.name == "MoveToEx") from = {c.numbers[0], c.numbers[1]};
        if (c.name != "LineTo") continue;
        std::vector<int> line = {from[0], from[1], c.numbers[0], c.numbers[1]};
        (c.penColor == lightGridColour ? grey : plain).push_back(line);
    }
    // A quarter of the width is 1072 / 4 = 268, giving x = 372, 640 and 908; a quarter of the
    // height is 752 / 4 = 188, giving y = 668, 480 and 292. Lines start one pixel inside, at 855
    // or 105, and may name the far side as their end because LineTo does not draw its end point.
    EXPECT_EQ(grey, (std::vector<std::vector<int>>{{372, 855, 372, 104}, {640, 855, 640, 104}, {908, 855, 908, 104},
                                                   {105, 668, 1176, 668}, {105, 480, 1176, 480}, {105, 292, 1176, 292}}));
    EXPECT_EQ(plain, (std::vector<std::vector<int>>{{104, 480, 1176, 480}, {640, 856, 640, 104}})) << "the zero lines";
    int lastGrey = -1, firstZero = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "LineTo(1176,292)") lastGrey = int(i);
        // The middle grid line and the horizontal zero line end in the same LineTo(1176,480). Only
        // a match after the last grid line, the one at y = 292, can be the zero line, so earlier
        // ones are passed over; if none follows, firstZero stays -1 and the check fails.
        if (lines[i] == "LineTo(1176,480)" && firstZero < 0 && lastGrey >= 0) firstZero = int(i);
    }
    EXPECT_GT(firstZero, lastGrey) << "the zero lines over the grid";
}

}  // namespace
