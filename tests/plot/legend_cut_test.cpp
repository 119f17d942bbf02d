// Legends that fit: beyond the classic look every text of the legend line (the k=... sweep
// entries, the fixed k2..k4 entries, the derived curves' entries, the comparison caption) and
// the function text line stay inside the drawing, never overlap, and where something is left
// out a "..." says so; an entry is cut only whole. The classic look draws them as it always has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/drawn_graph.h"
#include "tests/support/settings_window.h"

namespace {

using testing_hooks::GdiCall;

struct LegendCutTest : ::testing::Test {
    HWND window = nullptr;
    HDC dc = nullptr;
    DrawnGraph drawn;

    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        testing_hooks::enableMessageBoxHook(true);
    }
    void TearDown() override {
        if (dc != nullptr) testing_hooks::deleteRecorderDC(dc);
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
        DestroyWindow(window);
    }
    void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

    void draw(int width, ViewOptions view) {
        if (dc != nullptr) testing_hooks::deleteRecorderDC(dc);
        testing_hooks::RecorderSettings settings;
        settings.width = width;
        settings.height = width * 3 / 4;
        dc = testing_hooks::createRecorderDC(settings);
        ASSERT_EQ(drawGraph(dc, settings.width, settings.height, false, view, &drawn), 0);
    }
    std::vector<GdiCall> textsOnRow(int row) {
        std::vector<GdiCall> texts;
        for (const GdiCall& c : testing_hooks::recordedGdiCallsNamed(dc, "TextOutA"))
            if (c.numbers[1] == row) texts.push_back(c);
        std::sort(texts.begin(), texts.end(), [](const GdiCall& a, const GdiCall& b) { return a.numbers[0] < b.numbers[0]; });
        return texts;
    }
    int legendRow() const { return drawn.layout.margin - drawn.layout.labelHeight; }
    int functionRow() const { return 2 * drawn.layout.labelHeight; }
    int wL() const { return drawn.layout.labelCharWidth; }

    // Every text of the legend line lies over the frame's width and none overlaps the next;
    // returns the line's texts joined.
    std::string checkLegendLine() {
        std::string joined;
        int end = drawn.layout.margin;
        for (const GdiCall& text : textsOnRow(legendRow())) {
            const int x = text.numbers[0];
            const int width = static_cast<int>(text.string.size()) * wL();
            EXPECT_GE(x, end) << "'" << text.string << "' overlaps the text before it";
            EXPECT_LE(x + width, drawn.layout.width - drawn.layout.margin) << "'" << text.string << "' runs past the frame";
            end = x + width;
            joined += text.string;
            joined += "|";
        }
        return joined;
    }
};

ViewOptions colours() {
    ViewOptions view;
    view.curveColours = true;
    return view;
}

TEST_F(LegendCutTest, AThousandStepSweepEndsWithDotsAfterAWholeEntryAtEveryWidth) {
    set(SettingField::FunctionText, "Function=k");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, "1000");
    for (int width : {320, 624, 1024, 1600}) {
        SCOPED_TRACE(width);
        draw(width, colours());
        const std::string line = checkLegendLine();
        ASSERT_GE(line.size(), 4u);
        EXPECT_EQ(line.substr(line.size() - 4), "...|") << line;
        // Whole entries only: k=0, k=0.001, ... each ending in ", " before the dots.
        const std::vector<GdiCall> texts = textsOnRow(legendRow());
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            EXPECT_EQ(texts[i].string.rfind("k=", 0), 0u) << texts[i].string;
            EXPECT_EQ(texts[i].string.substr(texts[i].string.size() - 2), ", ") << texts[i].string;
        }
        EXPECT_EQ(line.find("k2="), std::string::npos) << "the fixed parameters are left out after the dots";
    }
}

TEST_F(LegendCutTest, ALongFunctionTextKeepsItsFirstCharactersAndEndsWithDots) {
    std::string text = "f=x";
    while (text.size() < 48 * 1024) text += "+x";
    set(SettingField::FunctionText, text);
    for (int width : {400, 624, 1280}) {
        SCOPED_TRACE(width);
        draw(width, colours());
        const std::vector<GdiCall> line = textsOnRow(functionRow());
        ASSERT_FALSE(line.empty());
        std::string shown;
        for (const GdiCall& piece : line) shown += piece.string;
        EXPECT_EQ(shown.rfind("x+x+x", 0), 0u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_GE(line.front().numbers[0], 0);
        EXPECT_LE(line.front().numbers[0] + static_cast<int>(shown.size()) * wL(), width);
    }
}

TEST_F(LegendCutTest, TheCaptionIsCutAtAWholeItemAndTheEntriesStopBeforeIt) {
    set(SettingField::FunctionText, "Function=x");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, "50");
    set(SettingField::ComparisonText, "c=sin(x)=cos(x)=tan(x)=x^2=x^3=x^4=x^5=x^6=x^7=x^8=x^9=exp(x)=log(x+11)");
    for (int width : {480, 624, 1024}) {
        SCOPED_TRACE(width);
        draw(width, colours());
        const std::string line = checkLegendLine();
        const std::vector<GdiCall> texts = textsOnRow(legendRow());
        ASSERT_GE(texts.size(), 2u);
        const std::string caption = texts.back().string;
        EXPECT_EQ(caption.rfind("CE's sin(x), ", 0), 0u) << caption;
        EXPECT_EQ(caption.substr(caption.size() - 5), ", ...") << "cut after a whole item: " << caption;
        EXPECT_EQ(texts.back().numbers[0] + static_cast<int>(caption.size()) * wL(), width - drawn.layout.margin)
            << "right-aligned against the frame";
        EXPECT_EQ(texts[texts.size() - 2].string, "...") << line;
    }
}

TEST_F(LegendCutTest, TheIntegralEntryInTheDefaultWindowGivesWayToDots) {
    ViewOptions view;
    view.analysis.derivatives = true;
    view.analysis.integrals = true;
    set(SettingField::FunctionText, "Function=sin(x)*cos(x)*exp(-x/10)*tanh(x/7)+x^2/100-x/3+1/(x^2+1)");
    for (int width : {624, 400}) {
        SCOPED_TRACE(width);
        draw(width, view);
        const std::string line = checkLegendLine();
        EXPECT_EQ(line.rfind("k2=0|; k3=0|; k4=0|", 0), 0u) << line;
        EXPECT_NE(line.find("..."), std::string::npos) << "what does not fit is said to be left out: " << line;
    }
    set(SettingField::FunctionText, "Function=x^2");
    draw(624, view);
    EXPECT_EQ(checkLegendLine(), "k2=0|; k3=0|; k4=0|; d/dx x^2|; integral of x^2|") << "room for all";
}

// Columns grow with the width as the font does, so the same entries fit at every width.
TEST_F(LegendCutTest, TheFixedParametersAreCutAfterTheSweep) {
    set(SettingField::FunctionText, "Function=k*x");
    set(SettingField::ParmMin, "-1.23456E+100");
    set(SettingField::ParmMax, "9.87654E+100");
    set(SettingField::ParmSteps, "4");
    set(SettingField::K2, "1.23456789E+300");
    set(SettingField::K3, "-9.87654321E-300");
    for (int width : {320, 624, 1024}) {
        SCOPED_TRACE(width);
        draw(width, colours());
        EXPECT_EQ(checkLegendLine(), "k=-1.23456E+100, |k=2.46914E+100, |k=6.17284E+100, |k=9.87654E+100|"
                                     "; k2=1.23457E+300|; ...|");
    }
}

// The classic look: the same sweep writes every one of its entries, past the window's edge.
TEST_F(LegendCutTest, TheClassicLookWritesEveryEntryAsBefore) {
    set(SettingField::FunctionText, "Function=k");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, "1000");
    set(SettingField::ComparisonText, "c=sin(x)=cos(x)");
    draw(624, ViewOptions{});
    const std::vector<GdiCall> texts = textsOnRow(legendRow());
    EXPECT_EQ(texts.size(), 1000u + 3 + 1);
    for (const GdiCall& text : texts) EXPECT_NE(text.string, "...");
}

}  // namespace
