// Function texts with a line that ends in "$" above a line with a colon and a blank (a comment
// "// cost in $" above "// note: ..."): such a line looks like the end of the value followed by
// the next key, and once ended there every later value was read a line late, the rest of the
// text, the switches and the graph type lost. They read back whole; files without such lines,
// and files whose keys were altered, read as before.
#include <gtest/gtest.h>

#include <string>

#include "document/file_names.h"
#include "document/graph_file.h"
#include "document/graph_settings.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"
#include "tests/support/temp_home.h"

namespace {

class GraphFileLineEnds : public ::testing::Test {
protected:
    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        testing_hooks::enableMessageBoxHook(true);
        testing_hooks::clearRecordedMessageBoxes();
        path = home.file("graph.qvt");
    }
    void TearDown() override {
        testing_hooks::enableMessageBoxHook(false);
        DestroyWindow(window);
        currentFilePath[0] = '\0';
    }
    TempHome home;
    HWND window = nullptr;
    std::string path;
};

TEST_F(GraphFileLineEnds, FunctionTextsWithALineEndingInDollarReadBackWhole) {
    struct Case {
        const char* what;
        const char* function;
        const char* comparison;
    } cases[] = {
        {"a comment in $ above a comment with a colon", "// cost in $\r\n// note: per item\r\n1,2\r\n3,4", "=x"},
        {"the same in the comparison text", "=x^2", "// in $\r\n// source: shop\r\n1,1\r\n2,2"},
        {"both, and a last line ending in $", "a: b$\r\nc: d$\r\n=x", "e$\r\nf: g\r\n=x // $"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowTextA(settingControl(SettingField::FunctionText), c.function);
        SetWindowTextA(settingControl(SettingField::ComparisonText), c.comparison);
        setGraphType(GraphType::Linear);
        setAngleUnit(1);
        std::snprintf(timeSaved, sizeof timeSaved, "%s", "12/22/2026 6:30 AM");
        std::snprintf(currentFilePath, sizeof currentFilePath, "%s", path.c_str());
        ASSERT_TRUE(saveGraphFileReporting());

        SetWindowTextA(settingControl(SettingField::FunctionText), "");
        SetWindowTextA(settingControl(SettingField::ComparisonText), "");
        setAngleUnit(0);
        ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
        EXPECT_EQ(readSettingText(SettingField::FunctionText), c.function);
        EXPECT_EQ(readSettingText(SettingField::ComparisonText), c.comparison);
        EXPECT_EQ(angleUnit, 1);
        EXPECT_EQ(graphType, GraphType::Linear);
        EXPECT_STREQ(timeSaved, "12/22/2026 6:30 AM");
    }
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
}

TEST_F(GraphFileLineEnds, WithAlteredKeysTheFirstLineWithAColonStillEndsTheText) {
    // No line begins with the writer's key: the value ends where it always did.
    TempHome::write(path,
                    "File Type: Quorvantigraph$\r\nA: t$\r\nB: y$\r\nC: -10$\r\nD: 10$\r\nE: 4$\r\nF: x$\r\nG: -10$\r\n"
                    "H: 10$\r\nI: 4$\r\nJ: 0$\r\nK: 0$\r\nL: 0$\r\nM: 0$\r\nN: 0$\r\nO: 0$\r\n"
                    "P: =x$\r\nQ: cut: here$\r\nR: =x^2$\r\nS: Degrees$\r\nT: Grid Lines Off$\r\nU: Y Auto Scale OFF$\r\n"
                    "V: Linear$\r\nW: 1/1/2008$\r\n");
    ASSERT_EQ(readGraphFile(window, path.c_str()), GraphFileOutcome::Read);
    EXPECT_EQ(readSettingText(SettingField::FunctionText), "=x");
    EXPECT_EQ(readSettingText(SettingField::ComparisonText), "cut: here");
}

}  // namespace
