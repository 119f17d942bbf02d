#include <gtest/gtest.h>

#include <string>

#include "document/graph_settings.h"
#include "document/setting_controls.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"

namespace {

std::string textOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The 39 controls under a hidden window, with the switches at their start values.
struct SettingsWindow : ::testing::Test {
    HWND window = nullptr;
    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }
};

TEST(SettingControlTable, ListsTheControlsInCreationOrder) {
    auto table = settingControlTable(385, 380);
    struct Row {
        const char* shows;
        int index;
        const char* className;
        const char* text;
        int x, y, width, height, id;
    } rows[] = {
        {"the Plot button first, near the bottom", 0, "BUTTON", "Plot", 45, 345, 100, 25, 13},
        {"the angle button", 1, "BUTTON", "Radians", 185, 30, 70, 20, 12},
        {"the auto scale button after the Y max field", 7, "BUTTON", "Y Auto Scale OFF", 255, 75, 120, 20, 15},
        {"the label over ySteps", 8, "STATIC", " Number Y Steps", 140, 100, 110, 20, 0},
        {"the graph type label", 20, "STATIC", " Graph Type: Linear", 185, 10, 175, 15, 0},
        {"the function label at half the width, remainder dropped", 21, "STATIC", " Function or Data Input", 192, 235, 180, 20, 0},
        {"the function box fills the right half", 22, "EDIT", "Function=x^2-10", 192, 255, 172, 110, 0},
        {"the comparison box", 24, "EDIT", "", 20, 255, 152, 80, 0},
        {"the main title field", 26, "EDIT", "X-Y Graph", 20, 30, 150, 20, 8},
        {"k2 repeats the ID of parmMin", 34, "EDIT", "0", 200, 210, 50, 20, 9},
        {"k4 last", 38, "EDIT", "0", 320, 210, 50, 20, 11},
    };
    for (const Row& r : rows) {
        const ControlSpec& c = table[static_cast<size_t>(r.index)];
        EXPECT_STREQ(c.className, r.className) << r.shows;
        EXPECT_STREQ(c.text, r.text) << r.shows;
        EXPECT_EQ(c.x, r.x) << r.shows;
        EXPECT_EQ(c.y, r.y) << r.shows;
        EXPECT_EQ(c.width, r.width) << r.shows;
        EXPECT_EQ(c.height, r.height) << r.shows;
        EXPECT_EQ(c.id, r.id) << r.shows;
    }
}

TEST(SettingControlTable, GivesEachKindItsStyles) {
    auto table = settingControlTable(384, 380);
    EXPECT_EQ(table[0].style, static_cast<DWORD>(WS_BORDER)) << "button";
    EXPECT_EQ(table[3].style, 0u) << "label";
    EXPECT_EQ(table[4].style, static_cast<DWORD>(WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL)) << "line";
    EXPECT_EQ(table[6].style, static_cast<DWORD>(WS_BORDER | WS_TABSTOP | ES_NOHIDESEL)) << "short";
    EXPECT_EQ(table[22].style, static_cast<DWORD>(WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_NOHIDESEL |
                                                  ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE))
        << "box";
}

TEST_F(SettingsWindow, ControlsStartWithTheDefaultTexts) {
    struct Field {
        SettingField field;
        const char* text;
    } fields[] = {
        {SettingField::MainTitle, "X-Y Graph"}, {SettingField::YAxisTitle, "Y-Axis"}, {SettingField::YMin, "-10"},
        {SettingField::YMax, "10"}, {SettingField::YSteps, "4"}, {SettingField::XAxisTitle, "X-Axis"},
        {SettingField::XMin, "-10"}, {SettingField::XMax, "10"}, {SettingField::XSteps, "4"},
        {SettingField::ParmMin, "0"}, {SettingField::ParmMax, "0"}, {SettingField::ParmSteps, "0"},
        {SettingField::K2, "0"}, {SettingField::K3, "0"}, {SettingField::K4, "0"},
        {SettingField::FunctionText, "Function=x^2-10"}, {SettingField::ComparisonText, ""},
    };
    for (const Field& f : fields) {
        ASSERT_NE(settingControl(f.field), nullptr) << f.text;
        EXPECT_EQ(readSettingText(f.field), f.text);
    }
    EXPECT_EQ(textOf(plotButtonHandle()), "Plot");
    EXPECT_EQ(textOf(angleButtonHandle()), "Radians");
    EXPECT_EQ(textOf(gridButtonHandle()), "Grid Lines Off");
    EXPECT_EQ(textOf(autoScaleButtonHandle()), "Y Auto Scale OFF");
    EXPECT_EQ(textOf(graphTypeLabelHandle()), " Graph Type: Linear");
    EXPECT_EQ(textOf(yStepsLabelHandle()), " Number Y Steps");
    EXPECT_EQ(textOf(xStepsLabelHandle()), " Number X Steps");
    EXPECT_EQ(textOf(functionLabelHandle()), " Function or Data Input");
}

TEST_F(SettingsWindow, ReadsNumbersAtTheMomentOfReading) {
    struct Case {
        const char* text;
        double decimal;
        int count;
    } cases[] = {
        {"abc", 0, 0}, {"1E3", 1000, 1}, {"  -2.5xyz", -2.5, -2}, {"2.5", 2.5, 2}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        SetWindowTextA(settingControl(SettingField::XMin), c.text);
        EXPECT_EQ(readDecimalSetting(SettingField::XMin), c.decimal) << c.text;
        EXPECT_EQ(readCountSetting(SettingField::XMin), c.count) << c.text;
    }
}

TEST_F(SettingsWindow, SwitchesKeepVariableAndCaptionInStep) {
    setAngleUnit(1);
    EXPECT_EQ(angleUnit, 1);
    EXPECT_EQ(textOf(angleButtonHandle()), "Degrees");
    setGridLines(1);
    EXPECT_EQ(gridLines, 1);
    EXPECT_EQ(textOf(gridButtonHandle()), "Grid Lines On");

    SetWindowTextA(settingControl(SettingField::YMin), "-3");
    setYAutoScale(1);
    EXPECT_EQ(textOf(autoScaleButtonHandle()), "Y Auto Scale ON");
    EXPECT_FALSE(IsWindowEnabled(settingControl(SettingField::YMin)));
    EXPECT_FALSE(IsWindowEnabled(settingControl(SettingField::YMax)));
    EXPECT_EQ(readSettingText(SettingField::YMin), "-3") << "a disabled field keeps its text";
    setYAutoScale(0);
    EXPECT_TRUE(IsWindowEnabled(settingControl(SettingField::YMin)));
    EXPECT_TRUE(IsWindowEnabled(settingControl(SettingField::YMax)));
}

TEST_F(SettingsWindow, GraphTypesSetTheirLabelsAndStepTexts) {
    SetWindowTextA(settingControl(SettingField::YSteps), "3");
    setGraphType(GraphType::LogY);
    EXPECT_EQ(graphType, GraphType::LogY);
    EXPECT_EQ(textOf(graphTypeLabelHandle()), " Graph Type: LogY (Semi)");
    EXPECT_EQ(textOf(yStepsLabelHandle()), " Labels/Decade");
    EXPECT_EQ(textOf(xStepsLabelHandle()), " Number X Steps");
    EXPECT_EQ(readSettingText(SettingField::YSteps), "5");
    EXPECT_EQ(readSettingText(SettingField::XSteps), "4");

    setGraphType(GraphType::Linear);
    EXPECT_EQ(textOf(graphTypeLabelHandle()), " Graph Type: Linear");
    EXPECT_EQ(textOf(yStepsLabelHandle()), " Number Y Steps");
    EXPECT_EQ(readSettingText(SettingField::YSteps), "5") << "Linear restores only the labels";

    setGraphType(GraphType::LogX);
    EXPECT_EQ(textOf(graphTypeLabelHandle()), " Graph Type: LogX");
    EXPECT_EQ(textOf(yStepsLabelHandle()), " Number Y Steps");
    EXPECT_EQ(textOf(xStepsLabelHandle()), " Labels/Decade");
    EXPECT_EQ(readSettingText(SettingField::XSteps), "5");

    SetWindowTextA(settingControl(SettingField::YSteps), "2");
    SetWindowTextA(settingControl(SettingField::XSteps), "2");
    setGraphType(GraphType::LogLog);
    EXPECT_EQ(textOf(graphTypeLabelHandle()), " Graph Type: Log-Log");
    EXPECT_EQ(textOf(yStepsLabelHandle()), " Labels/Decade");
    EXPECT_EQ(textOf(xStepsLabelHandle()), " Labels/Decade");
    EXPECT_EQ(readSettingText(SettingField::YSteps), "5");
    EXPECT_EQ(readSettingText(SettingField::XSteps), "5");
}

TEST_F(SettingsWindow, ResetDefaultRestoresTextsButKeepsParametersGridAndType) {
    const SettingField changed[] = {
        SettingField::MainTitle, SettingField::YAxisTitle, SettingField::YMin, SettingField::YMax,
        SettingField::YSteps, SettingField::XAxisTitle, SettingField::XMin, SettingField::XMax,
        SettingField::XSteps, SettingField::ParmMin, SettingField::ParmMax, SettingField::ParmSteps,
        SettingField::FunctionText, SettingField::ComparisonText,
    };
    for (SettingField field : changed) SetWindowTextA(settingControl(field), "7");
    SetWindowTextA(settingControl(SettingField::K2), "2");
    SetWindowTextA(settingControl(SettingField::K3), "3");
    SetWindowTextA(settingControl(SettingField::K4), "4");
    setGridLines(1);
    setGraphType(GraphType::LogX);
    setYAutoScale(1);
    SetWindowTextA(window, "Quorvantigraph-2.25 - C:\\Quorvant\\Graph1.qvt");
    snprintf(currentFilePath, sizeof currentFilePath, "%s", "/tmp/graph.qvt");

    resetDefault(window);

    for (SettingField field : changed) EXPECT_EQ(readSettingText(field), defaultSettingText(field));
    EXPECT_EQ(readSettingText(SettingField::K2), "2");
    EXPECT_EQ(readSettingText(SettingField::K3), "3");
    EXPECT_EQ(readSettingText(SettingField::K4), "4");
    EXPECT_EQ(angleUnit, 1) << "Reset Default selects Degrees";
    EXPECT_EQ(textOf(angleButtonHandle()), "Degrees");
    EXPECT_EQ(gridLines, 1);
    EXPECT_EQ(textOf(gridButtonHandle()), "Grid Lines On");
    EXPECT_EQ(graphType, GraphType::LogX);
    EXPECT_EQ(textOf(graphTypeLabelHandle()), " Graph Type: LogX");
    EXPECT_EQ(yAutoScale, 0);
    EXPECT_EQ(textOf(autoScaleButtonHandle()), "Y Auto Scale OFF");
    EXPECT_TRUE(IsWindowEnabled(settingControl(SettingField::YMin)));
    EXPECT_EQ(textOf(window), "Quorvantigraph-2.25");
    EXPECT_STREQ(currentFilePath, "");
}

}  // namespace
