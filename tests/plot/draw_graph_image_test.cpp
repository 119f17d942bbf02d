// drawGraph on an image with real fonts: the curves must pass where the mapping puts them, in
// their colours, and the frame must be two units wide on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"
#include "plot/draw_graph.h"
#include "plot/plot_layout.h"

namespace {

constexpr int width = 640, height = 480;
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);

struct DrawGraphImageTest : ::testing::Test {
    HWND window = nullptr;
    HDC image = nullptr;
    int m = 0, plotWidth = 0, plotHeight = 0;

    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        image = testing_hooks::createImageDC(width, height);

        // The layout of the default Y labels (-10, -5, 0, 5: three characters) in the real font.
        LOGFONTA labelFont{};
        labelFont.lfHeight = -(width / 48);
        labelFont.lfWeight = FW_BOLD;
        labelFont.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
        HFONT font = CreateFontIndirectA(&labelFont);
        HGDIOBJ previous = SelectObject(image, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(image, &metrics);
        SelectObject(image, previous);
        DeleteObject(font);
        m = std::max((15 * metrics.tmHeight) / 10 + metrics.tmAveCharWidth * (3 + 2), 4 * metrics.tmHeight);
        plotWidth = width - 2 * m;
        plotHeight = height - 2 * m;
    }
    void TearDown() override {
        testing_hooks::deleteImageDC(image);
        DestroyWindow(window);
    }

    // Whether a pixel of the colour lies within one unit of (x, y).
    bool colourNear(int x, int y, COLORREF colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (testing_hooks::imagePixel(image, x + dx, y + dy) == colour) return true;
        return false;
    }
    // Column of sample i and the row of y there, on the default -10..10 ranges.
    int sampleColumn(int i) { return m + (plotWidth * i) / 1000; }
    double sampleX(int i) { return (static_cast<double>(sampleColumn(i) - m) / plotWidth) * 20 - 10; }
    int rowOf(double y) { return static_cast<int>((height - m) - (y + 10) * plotHeight / 20); }
};

TEST_F(DrawGraphImageTest, BlueParabolaPassesThroughItsSamples) {
    ASSERT_EQ(drawGraph(image, width, height, false), 0);
    for (int i : {300, 420, 500, 580, 700}) {
        double x = sampleX(i);
        EXPECT_TRUE(colourNear(sampleColumn(i), rowOf(x * x - 10), blue)) << "sample " << i;
    }
    // Well away from the curve, the inside of the frame stays white.
    EXPECT_EQ(testing_hooks::imagePixel(image, m + plotWidth / 10, m + plotHeight / 10 + 3), RGB(255, 255, 255));
}

TEST_F(DrawGraphImageTest, ComparisonCurveIsRed) {
    SetWindowTextA(settingControl(SettingField::ComparisonText), "c=x");
    ASSERT_EQ(drawGraph(image, width, height, false), 0);
    for (int i : {100, 300, 900}) EXPECT_TRUE(colourNear(sampleColumn(i), rowOf(sampleX(i)), red)) << "sample " << i;
}

int blueRunAcrossLeftSide(HDC image, int m, int row) {
    int count = 0;
    for (int x = m - 3; x <= m + 3; ++x)
        if (testing_hooks::imagePixel(image, x, row) == blue) ++count;
    return count;
}

TEST_F(DrawGraphImageTest, FrameIsTwoUnitsWideOnPaperAndOneOnScreen) {
    SetWindowTextA(settingControl(SettingField::FunctionText), "f=100");  // the curve runs along the top edge
    int row = m + plotHeight / 10;  // between two ticks
    ASSERT_EQ(drawGraph(image, width, height, false), 0);
    EXPECT_EQ(blueRunAcrossLeftSide(image, m, row), 1);
    testing_hooks::deleteImageDC(image);
    image = testing_hooks::createImageDC(width, height);
    ASSERT_EQ(drawGraph(image, width, height, true), 0);
    EXPECT_EQ(blueRunAcrossLeftSide(image, m, row), 2);
}

// The mapping handed back is the one the drawing used: the frame where it was drawn, the
// scales of both axes, and the function curves in their order.
TEST_F(DrawGraphImageTest, HandsBackTheMappingItDrew) {
    SetWindowTextA(settingControl(SettingField::ComparisonText), "c=x");
    DrawnGraph drawn;
    ASSERT_EQ(drawGraph(image, width, height, false, &drawn), 0);
    ASSERT_TRUE(drawn.mapped);
    EXPECT_EQ(drawn.layout.margin, m);
    EXPECT_EQ(drawn.layout.plotWidth, plotWidth);
    EXPECT_EQ(testing_hooks::imagePixel(image, drawn.layout.margin, m + plotHeight / 10), blue) << "the frame's left edge";
    EXPECT_EQ(drawn.xScale.minimum, -10);
    EXPECT_EQ(drawn.yScale.maximum, 10);
    EXPECT_EQ(drawn.mainFunctions, std::vector<std::string>{"x^2-10"});
    EXPECT_EQ(drawn.comparisonFunctions, std::vector<std::string>{"x"});
    // A curve sample lies where the inverse mapping says its value is.
    int column = sampleColumn(700);
    double x = xAtColumn(drawn.layout, drawn.xScale, column);
    EXPECT_TRUE(colourNear(column, static_cast<int>(rowOfY(drawn.layout, drawn.yScale, x * x - 10)), blue));

    setGraphType(GraphType::LogX);
    SetWindowTextA(settingControl(SettingField::XMin), "1");
    SetWindowTextA(settingControl(SettingField::XMax), "50");
    SetWindowTextA(settingControl(SettingField::XSteps), "3");
    ASSERT_EQ(drawGraph(image, width, height, false, &drawn), 0);
    ASSERT_TRUE(drawn.mapped);
    EXPECT_NEAR(drawn.xScale.decadeSpan, 2, 1e-12) << "the axis ends at the label 100";
    EXPECT_NEAR(xAtColumn(drawn.layout, drawn.xScale, width - drawn.layout.margin), 100, 1e-9);

    testing_hooks::enableMessageBoxHook(true);
    SetWindowTextA(settingControl(SettingField::XMin), "0");
    ASSERT_EQ(drawGraph(image, width, height, false, &drawn), 0);
    testing_hooks::enableMessageBoxHook(false);
    EXPECT_FALSE(drawn.mapped) << "stopped by the log-scale message before the axes were drawn";
    setGraphType(GraphType::Linear);
}

}  // namespace
