// The curves a graph's settings draw, named as the readout names them, and the x range they
// are drawn over.
#include <gtest/gtest.h>

#include "analysis/graph_curves.h"
#include "document/graph_settings.h"
#include "platform/win32.h"
#include "tests/support/settings_window.h"

namespace {

struct GraphCurvesTest : ::testing::Test {
    HWND window = nullptr;
    void SetUp() override { window = createSettingsWindow(); }
    void TearDown() override {
        graphType = GraphType::Linear;
        DestroyWindow(window);
    }
    void set(SettingField field, const char* text) { SetWindowTextA(settingControl(field), text); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const GraphCurve& c : graphOfSettings().curves) out.push_back(c.name);
        return out;
    }
};

TEST_F(GraphCurvesTest, TheDefaultGraph) {
    AnalysisGraph graph = graphOfSettings();
    ASSERT_EQ(graph.curves.size(), 1u);
    EXPECT_EQ(graph.curves[0].text, "x^2-10");
    EXPECT_FALSE(graph.curves[0].swept);
    EXPECT_EQ(graph.range.from, -10);
    EXPECT_EQ(graph.range.to, 10);
    EXPECT_FALSE(graph.range.logarithmic);
}

TEST_F(GraphCurvesTest, CurvesInDrawingOrderWithTheirNames) {
    struct Case {
        const char* shows;
        const char *function, *comparison, *parmMin, *parmMax, *parmSteps;
        std::vector<std::string> names;
    } cases[] = {
        {"several functions", "=sin(x)=cos(x)", "", "0", "0", "0", {"sin(x)", "cos(x)"}},
        {"one a line", "a=x\nb=x^2", "", "0", "0", "0", {"x", "x^2"}},
        {"a comparison curve", "f=x^2-10", "c=2*x", "0", "0", "0", {"x^2-10", "CE's 2*x"}},
        {"a sweep names k", "f=k*x", "", "1", "3", "3", {"k*x, k=1", "k*x, k=2", "k*x, k=3"}},
        {"data has no curves", "1,2\n3,4", "", "0", "0", "0", {}},
        {"a data comparison neither", "f=x", "1,2\n3,4", "0", "0", "0", {"x"}},
        {"no curve for an empty item", "f=x=", "", "0", "0", "0", {"x"}},
    };
    for (const Case& c : cases) {
        set(SettingField::FunctionText, c.function);
        set(SettingField::ComparisonText, c.comparison);
        set(SettingField::ParmMin, c.parmMin);
        set(SettingField::ParmMax, c.parmMax);
        set(SettingField::ParmSteps, c.parmSteps);
        EXPECT_EQ(names(), c.names) << c.shows;
    }
}

TEST_F(GraphCurvesTest, TheRangeTheCurvesAreDrawnOver) {
    set(SettingField::XMin, "5");
    set(SettingField::XMax, "-5");
    AnalysisRange r = graphOfSettings().range;
    EXPECT_EQ(r.from, -5) << "a reversed axis is analysed from its smaller end";
    EXPECT_EQ(r.to, 5);

    graphType = GraphType::LogX;
    set(SettingField::XMin, "1");
    set(SettingField::XMax, "500");
    set(SettingField::XSteps, "1");
    r = graphOfSettings().range;
    EXPECT_TRUE(r.logarithmic);
    EXPECT_EQ(r.from, 1);
    EXPECT_EQ(r.to, 1000) << "a logarithmic axis ends at its last label";

    set(SettingField::XMin, "-1");
    r = graphOfSettings().range;
    EXPECT_FALSE(r.logarithmic) << "an axis that cannot be drawn is scanned linearly";
    EXPECT_EQ(r.from, -1);
    EXPECT_EQ(r.to, 500);
}

}  // namespace
