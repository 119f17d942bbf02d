// The readout reads the samples a drawing kept instead of evaluating its curves again: over a
// grid of pointer positions it must say exactly what evaluating says, near every kind of curve
// (swept, with a pole, off the range, a comparison); a drawing too large to keep its samples
// keeps none, and the readout then evaluates.
#include <gtest/gtest.h>

#include <string>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/function_curves.h"
#include "plot/pointer_readout.h"
#include "tests/support/settings_window.h"

namespace {

struct ReadoutKeptSamples : ::testing::Test {
    HWND window = nullptr;
    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        testing_hooks::enableMessageBoxHook(true);
    }
    void TearDown() override {
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
        DestroyWindow(window);
    }
    void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }
    DrawnGraph draw(int width, int height) {
        testing_hooks::RecorderSettings settings;
        settings.width = width;
        settings.height = height;
        HDC dc = testing_hooks::createRecorderDC(settings);
        DrawnGraph drawn;
        EXPECT_EQ(drawGraph(dc, width, height, false, ViewOptions{}, &drawn), 0);
        testing_hooks::deleteRecorderDC(dc);
        return drawn;
    }
};

TEST_F(ReadoutKeptSamples, ReadsWhatEvaluatingReadsAtEveryPosition) {
    set(SettingField::FunctionText, "=sin(x)*5=1/(x-k)=x^2/3-k-8=");
    set(SettingField::ParmMin, "-1");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, "3");
    set(SettingField::ComparisonText, "c=cos(x)*4=x/0");
    const DrawnGraph kept = draw(800, 600);
    ASSERT_NE(kept.mainSamples, nullptr);
    ASSERT_NE(kept.comparisonSamples, nullptr);
    EXPECT_EQ(kept.mainSamples->size(), 3u * 4 * samplesPerFunctionCurve);
    EXPECT_EQ(kept.comparisonSamples->size(), 3u * 2 * samplesPerFunctionCurve);
    DrawnGraph evaluated = kept;
    evaluated.mainSamples = nullptr;
    evaluated.comparisonSamples = nullptr;

    int snapped = 0, positions = 0;
    const PlotLayout& l = kept.layout;
    for (int row = l.margin; row <= l.height - l.margin; row += 5) {
        for (int column = l.margin; column <= l.width - l.margin; column += 3) {
            Readout fromKept, fromEvaluating;
            ASSERT_EQ(readoutAt(kept, column, row, fromKept), readoutAt(evaluated, column, row, fromEvaluating));
            ASSERT_EQ(readoutText(fromKept), readoutText(fromEvaluating)) << "at " << column << ", " << row;
            snapped += fromKept.snapped;
            ++positions;
        }
    }
    EXPECT_GT(snapped, positions / 20) << "near enough curves for the comparison to mean something";

    // The curve the tangent and the selection look for, by its text and k.
    for (int column = l.margin; column <= l.width - l.margin; column += 11) {
        const int row = l.margin + l.plotHeight / 2;
        double a = -1, b = -1;
        ASSERT_EQ(distanceToDrawnCurve(kept, "sin(x)*5", 0, column, row, a),
                  distanceToDrawnCurve(evaluated, "sin(x)*5", 0, column, row, b));
        EXPECT_EQ(a, b);
    }
}

TEST_F(ReadoutKeptSamples, ADrawingOfTooManySamplesKeepsNone) {
    set(SettingField::FunctionText, "=x=x+1=x+2");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, std::to_string(keptSamplesLimit / samplesPerFunctionCurve / 3 + 1));
    const DrawnGraph drawn = draw(400, 300);
    EXPECT_EQ(drawn.mainSamples, nullptr);
    Readout readout;
    EXPECT_TRUE(readoutAt(drawn, drawn.layout.margin + 10, drawn.layout.margin + 10, readout));
}

}  // namespace
