// The recording DC: the log's order and format, points as data, object names, leak checks
// and the fixed metric rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

using testing_hooks::GdiCall;

class Recorder : public ::testing::Test {
  protected:
    void SetUp() override { dc = testing_hooks::createRecorderDC(); }
    void TearDown() override { testing_hooks::deleteRecorderDC(dc); }
    HDC dc = nullptr;
};

LOGFONTA labelFont(int height, int escapement = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
    lf.lfEscapement = lf.lfOrientation = escapement;
    return lf;
}

TEST_F(Recorder, LogsEveryCallInOrderWithItsArguments) {
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    const LOGFONTA lf = labelFont(-26);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldPen = SelectObject(dc, blue);
    HGDIOBJ oldFont = SelectObject(dc, font);
    MoveToEx(dc, 60, 60, nullptr);
    LineTo(dc, 100, 60);
    const POINT points[] = {{60, 70}, {61, 70}, {62, 71}};
    Polyline(dc, points, 3);
    Rectangle(dc, 1, 2, 3, 4);
    Ellipse(dc, 5, 6, 7, 8);
    TextOutA(dc, 10, 20, "k2=0", 4);
    TextOutA(dc, 0, 0, "a\"b\\c\nd\x01", 8);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(1, 2, 3));
    GetDeviceCaps(dc, HORZRES);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldPen);
    DeleteObject(font);
    DeleteObject(blue);
    GetStockObject(WHITE_BRUSH);

    const std::vector<std::string> expected = {
        "CreatePen(PS_SOLID,1,RGB(0,0,255))",
        "CreateFontIndirectA(h=-26,w=700,pf=0x30,esc=0)",
        "SelectObject(pen#1)",
        "SelectObject(font#2)",
        "MoveToEx(60,60)",
        "LineTo(100,60)",
        "Polyline(3: (60,70) (61,70) (62,71))",
        "Rectangle(1,2,3,4)",
        "Ellipse(5,6,7,8)",
        "TextOutA(10,20,\"k2=0\")",
        "TextOutA(0,0,\"a\\\"b\\\\c\\nd\\x01\")",
        "SetBkMode(TRANSPARENT)",
        "SetTextColor(RGB(1,2,3))",
        "GetDeviceCaps(HORZRES)",
        "SelectObject(SYSTEM_FONT)",
        "SelectObject(BLACK_PEN)",
        "DeleteObject(font#2)",
        "DeleteObject(pen#1)",
        "GetStockObject(WHITE_BRUSH)",
    };
    EXPECT_EQ(testing_hooks::recordedGdiLines(dc), expected);
    EXPECT_TRUE(testing_hooks::undeletedGdiObjects(dc).empty());
    EXPECT_TRUE(testing_hooks::gdiProblems(dc).empty());
}

TEST_F(Recorder, KeepsArgumentsAsDataWithTheObjectsSelectedAtEachCall) {
    std::vector<POINT> curve;
    for (int i = 0; i < 1000; ++i) curve.push_back(POINT{60 + i, 70 + (i * i) % 97});
    HPEN red = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    Polyline(dc, curve.data(), int(curve.size()));
    SelectObject(dc, old);
    TextOutA(dc, 3, 4, "x^2-10", 6);
    DeleteObject(red);

    const auto polylines = testing_hooks::recordedGdiCallsNamed(dc, "Polyline");
    ASSERT_EQ(polylines.size(), 1u);
    const GdiCall& polyline = polylines[0];
    ASSERT_EQ(polyline.points.size(), curve.size());
    for (size_t i = 0; i < curve.size(); ++i) {
        ASSERT_EQ(polyline.points[i].x, curve[i].x) << i;
        ASSERT_EQ(polyline.points[i].y, curve[i].y) << i;
    }
    EXPECT_EQ(polyline.pen, "pen#1");
    EXPECT_EQ(polyline.penColor, RGB(255, 0, 0));
    EXPECT_EQ(polyline.penWidth, 2);
    EXPECT_EQ(polyline.brush, "WHITE_BRUSH");

    const GdiCall text = testing_hooks::recordedGdiCallsNamed(dc, "TextOutA").at(0);
    EXPECT_EQ(text.numbers, (std::vector<int>{3, 4}));
    EXPECT_EQ(text.string, "x^2-10");
    EXPECT_EQ(text.pen, "BLACK_PEN");
    EXPECT_EQ(text.font, "SYSTEM_FONT");

    const GdiCall created = testing_hooks::recordedGdiCallsNamed(dc, "CreatePen").at(0);
    EXPECT_EQ(created.numbers, (std::vector<int>{PS_SOLID, 2, int(RGB(255, 0, 0))}));
    EXPECT_EQ(created.object, "pen#1");
}

TEST_F(Recorder, ASmoothPenIsNamedInItsCreationAndInTheCallsItDraws) {
    HPEN smooth = CreatePen(PS_SOLID | PS_SMOOTH, 2, RGB(0, 114, 178));
    HGDIOBJ old = SelectObject(dc, smooth);
    const POINT points[] = {{1, 2}, {3, 4}};
    Polyline(dc, points, 2);
    SelectObject(dc, old);
    DeleteObject(smooth);
    EXPECT_EQ(testing_hooks::recordedGdiLines(dc).at(0), "CreatePen(PS_SOLID|PS_SMOOTH,2,RGB(0,114,178))");
    const GdiCall polyline = testing_hooks::recordedGdiCallsNamed(dc, "Polyline").at(0);
    EXPECT_EQ(polyline.penStyle, PS_SOLID | PS_SMOOTH);
    EXPECT_EQ(polyline.penWidth, 2);
}

TEST_F(Recorder, RecordsRotatedFontsAndFaceNames) {
    LOGFONTA lf = labelFont(-13, 900);
    HFONT rotated = CreateFontIndirectA(&lf);
    lf.lfOrientation = 0;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Courier");
    HFONT named = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, rotated);
    TextOutA(dc, 6, 240, "Y", 1);
    SelectObject(dc, old);
    DeleteObject(rotated);
    DeleteObject(named);
    const auto lines = testing_hooks::recordedGdiLines(dc);
    EXPECT_EQ(lines[0], "CreateFontIndirectA(h=-13,w=700,pf=0x30,esc=900)");
    EXPECT_EQ(lines[1], "CreateFontIndirectA(h=-13,w=700,pf=0x30,esc=900,ori=0,face=\"Courier\")");
    const GdiCall text = testing_hooks::recordedGdiCallsNamed(dc, "TextOutA").at(0);
    EXPECT_EQ(text.fontHeight, -13);
    EXPECT_EQ(text.fontEscapement, 900);
}

TEST_F(Recorder, ReportsWhatWasNotDeletedAndWhatIsStillSelected) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    const LOGFONTA lf = labelFont(-10);
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, pen);
    DeleteObject(brush);
    EXPECT_EQ(testing_hooks::undeletedGdiObjects(dc),
              (std::vector<std::string>{"pen#1", "font#3"}));
    EXPECT_EQ(testing_hooks::selectedPenName(dc), "pen#1");
    EXPECT_EQ(testing_hooks::selectedBrushName(dc), "WHITE_BRUSH");
    EXPECT_EQ(testing_hooks::selectedFontName(dc), "SYSTEM_FONT");
    // Deleting the selected pen is misuse: logged as a problem, but harmless.
    DeleteObject(pen);
    const auto problems = testing_hooks::gdiProblems(dc);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "DeleteObject(pen#1): still selected");
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(font);
    EXPECT_TRUE(testing_hooks::undeletedGdiObjects(dc).empty());
    EXPECT_EQ(testing_hooks::selectedPenName(dc), "BLACK_PEN");
}

TEST_F(Recorder, FlagsHandlesThatAreNoLiveObject) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    DeleteObject(pen);
    int notAnObject = 0;
    EXPECT_EQ(SelectObject(dc, &notAnObject), nullptr);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    DeleteObject(GetStockObject(BLACK_PEN));
    EXPECT_EQ(testing_hooks::gdiProblems(dc),
              (std::vector<std::string>{"SelectObject(invalid): not a live object",
                                        "DeleteObject(invalid): not a live object",
                                        "DeleteObject(BLACK_PEN): a stock object"}));
    EXPECT_EQ(testing_hooks::selectedPenName(dc), "BLACK_PEN");
}

TEST_F(Recorder, AnswersMetricsByTheFixedRule) {
    const LOGFONTA lf = labelFont(-26);
    HFONT font = CreateFontIndirectA(&lf);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);  // the stock system font
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    HGDIOBJ old = SelectObject(dc, font);
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 26);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 26);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 13);
    EXPECT_EQ(tm.tmMaxCharWidth, 13);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Degrees", 7, &size));
    EXPECT_EQ(size.cx, 7 * 13);
    EXPECT_EQ(size.cy, 26);
    const int stop = 60;
    EXPECT_EQ(TabbedTextOutA(dc, 13, 0, "a\tb", 3, 1, &stop, 13), MAKELONG(60 + 13, 26));
    EXPECT_EQ(TabbedTextOutA(dc, 0, 0, "a\tb", 3, 0, nullptr, 0), MAKELONG(8 * 13 + 13, 26));
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST(RecorderSettings, DeviceCapsFollowTheSettings) {
    HDC dc = testing_hooks::createRecorderDC({4800, 6600, 600});
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4800);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 6600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 203);  // 8 inches
    testing_hooks::deleteRecorderDC(dc);
}

TEST(RecorderNames, ObjectsMadeBeforeTheRecorderAreUnnumbered) {
    HPEN early = CreatePen(PS_SOLID, 1, 0);
    HDC dc = testing_hooks::createRecorderDC();
    SelectObject(dc, early);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_EQ(testing_hooks::recordedGdiLines(dc)[0], "SelectObject(pen#?)");
    testing_hooks::deleteRecorderDC(dc);
    DeleteObject(early);
}

}  // namespace
