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

}  // namespace
