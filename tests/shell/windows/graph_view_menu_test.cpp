// The View submenu of the graph window: each choice changes the picture at once, shows its
// mark the next time the menu opens, is kept in the preferences file and read back at start,
// and the image export draws what the window shows. The window's menu bar holds the context
// menu's items too, above a client area of the same size as without it.
#include <QFile>
#include <QTemporaryDir>

#include "document/command_ids.h"
#include "document/view_preferences.h"
#include "plot/curve_pens.h"
#include "shell/graph/graph_export.h"
#include "shell/graph/points_window.h"
#include "shell/graph/view_choice.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

class GraphViewMenu : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) oldConfig = old, hadConfig = true;
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
        loadViewOptions();
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        changeViewOptions(ViewOptions{});
        if (hadConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

    // Opens the context menu in the graph and chooses the item; returns the menu as it opened.
    std::string choose(HWND graph, int id) {
        choosePopupMenuItemWhenShown(id);
        clickMouse(graph, 200, 200, MK_RBUTTON);
        pump();
        return lastPopupMenuOutline();
    }

    std::string preferencesFile() {
        QFile file(config.filePath(QStringLiteral("quorvantigraph/view.conf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir config;
    std::string oldConfig;
    bool hadConfig = false;
};

QRgb qrgbOf(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

TEST_F(GraphViewMenu, EachChoiceRedrawsShowsItsMarkAndIsKept) {
    setField(SettingField::FunctionText, "=5*sin(x)=5*cos(x)");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(countPixels(clientImage(graph), qrgbOf(curveColour(1))), 0) << "the classic look at start";

    EXPECT_EQ(choose(graph, ID_VIEW_CURVE_COLOURS),
              "Zoom Back\tBackspace\nZoom Reset\nZoom to Nice Limits\n-\nSave Image As...\tCtrl+S\nCopy Image\tCtrl+C\n-\nView\n  Curve Colours\n  Smooth Lines\n  -\n"
              "  Line Width 1 [x]\n  Line Width 2\n  Line Width 3\n  -\n  Light Grid\n  -\n  Exact Curves\n  -\n  Parameter Sliders...\tCtrl+K\n"
              "Analysis\n  Points of Interest...\tCtrl+I\n"
              "  Table of Values...\tCtrl+T\n"
              "  -\n  Derivative Curves\n  Integral Curves\n  Tangent at Pointer\n  Area Under Curve\tCtrl+Drag\n"
              "  -\n  Fit Comparison to Data...\n");
    EXPECT_TRUE(currentViewOptions().curveColours);
    EXPECT_GT(countPixels(clientImage(graph), qrgbOf(curveColour(1))), 300) << "the second curve in its colour";
    EXPECT_NE(preferencesFile().find("curve-colours=on\n"), std::string::npos);

    const std::string marked = choose(graph, ID_VIEW_LINE_WIDTH_2);
    EXPECT_NE(marked.find("  Curve Colours [x]\n"), std::string::npos) << marked;
    EXPECT_EQ(currentViewOptions().curveWidth, 2);
    EXPECT_NE(preferencesFile().find("line-width=2\n"), std::string::npos);
    EXPECT_NE(choose(graph, 0).find("  Line Width 1\n  Line Width 2 [x]\n"), std::string::npos) << "one width marked";

    choose(graph, ID_VIEW_CURVE_COLOURS);
    EXPECT_FALSE(currentViewOptions().curveColours) << "a second choice takes the mark away";
    EXPECT_NE(preferencesFile().find("curve-colours=off\n"), std::string::npos);
    EXPECT_EQ(countPixels(clientImage(graph), qrgbOf(curveColour(1))), 0);

    choose(graph, ID_VIEW_EXACT_CURVES);
    EXPECT_TRUE(currentViewOptions().exactCurves);
    EXPECT_NE(preferencesFile().find("exact-curves=on\n"), std::string::npos);
    EXPECT_NE(choose(graph, 0).find("  Exact Curves [x]\n"), std::string::npos);
    EXPECT_GT(countPixels(clientImage(graph), qrgbOf(RGB(0, 0, 255))), 300) << "the curves drawn exactly";

    // The next start reads them back.
    changeViewOptions(ViewOptions{});
    ViewOptions kept;
    kept.smoothLines = true;
    kept.lightGrid = true;
    ASSERT_TRUE(writeViewPreferences(kept));
    loadViewOptions();
    EXPECT_EQ(currentViewOptions(), kept);
}

// Under Graph (with Print Graph), View and Analysis the bar holds what the context menu holds;
// each item does what it does there, and each menu shows its marks as it opens. The bar sits
// above the client area, which keeps the size of a window made at the default size without a
// bar, so the graph is drawn as before.
TEST_F(GraphViewMenu, TheMenuBarHoldsTheContextMenuAboveAClientAreaOfTheSameSize) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(menuBarOutline(graph),
              "&Graph\n  Zoom Back\tBackspace\n  Zoom Reset\n  Zoom to Nice Limits\n  -\n  Save Image As...\tCtrl+S\n"
              "  Copy Image\tCtrl+C\n  -\n  Print Graph\n"
              "&View\n  Curve Colours\n  Smooth Lines\n  -\n  Line Width 1\n  Line Width 2\n  Line Width 3\n  -\n  Light Grid\n"
              "  -\n  Exact Curves\n  -\n  Parameter Sliders...\tCtrl+K\n"
              "&Analysis\n  Points of Interest...\tCtrl+I\n  Table of Values...\tCtrl+T\n  -\n  Derivative Curves\n"
              "  Integral Curves\n  Tangent at Pointer\n  Area Under Curve\tCtrl+Drag\n  -\n  Fit Comparison to Data...\n");

    WNDCLASSA plain = {};
    plain.lpfnWndProc = DefWindowProcA;
    plain.hInstance = instance();
    plain.lpszClassName = "plainDefaultFrame";
    RegisterClassA(&plain);  // once for the whole test program
    HWND bare = CreateWindowExA(0, "plainDefaultFrame", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance(), nullptr);
    ASSERT_NE(bare, nullptr);
    RECT withBar = {}, without = {};
    GetClientRect(graph, &withBar);
    GetClientRect(bare, &without);
    DestroyWindow(bare);
    EXPECT_EQ(withBar.right, without.right);
    EXPECT_EQ(withBar.bottom, without.bottom) << "the bar comes on top of the default size";

    ASSERT_TRUE(chooseMenuItem(graph, ID_VIEW_LIGHT_GRID));
    EXPECT_TRUE(currentViewOptions().lightGrid);
    ASSERT_TRUE(chooseMenuItem(graph, ID_VIEW_LINE_WIDTH_3));
    EXPECT_EQ(currentViewOptions().curveWidth, 3);
    EXPECT_EQ(CheckMenuItem(GetMenu(graph), ID_VIEW_LIGHT_GRID, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_CHECKED))
        << "marked when the View menu opened again";
    ASSERT_TRUE(chooseMenuItem(graph, ID_DERIVATIVE_CURVES));
    ASSERT_TRUE(chooseMenuItem(graph, ID_DERIVATIVE_CURVES));
    EXPECT_EQ(CheckMenuItem(GetMenu(graph), ID_DERIVATIVE_CURVES, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED))
        << "marked when the Analysis menu opened again";
    ASSERT_TRUE(chooseMenuItem(graph, ID_DERIVATIVE_CURVES));  // off again for the other tests
    ASSERT_TRUE(chooseMenuItem(graph, ID_POINTS_OF_INTEREST));
    EXPECT_NE(pointsWindowHandle(), nullptr);

    enablePrintDialogHook(true);
    clearRecordedPrintDialogs();
    ASSERT_TRUE(chooseMenuItem(graph, ID_PRINT_GRAPH));
    EXPECT_EQ(recordedPrintDialogs().size(), 1u) << "Print Graph, as its button";
    enablePrintDialogHook(false);
}

TEST_F(GraphViewMenu, TheSvgExportDrawsWhatTheWindowShows) {
    setField(SettingField::FunctionText, "=5*sin(x)=5*cos(x)");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    choose(graph, ID_VIEW_CURVE_COLOURS);
    const QString path = config.filePath(QStringLiteral("graph.svg"));
    scriptFileDialog({{false, path.toStdString()}});
    saveGraphImageAs(graph);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke=\"#0072b2\""))) << "the first curve's colour";
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke=\"#e69f00\""))) << "the second's";
}

}  // namespace
}  // namespace shelltest
