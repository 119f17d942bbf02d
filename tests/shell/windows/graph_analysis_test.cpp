// The analysis drawn on the graph window, driven as a user does: the toggles of the Analysis
// submenu redraw the graph and show their marks, the tangent follows the pointer along a curve
// with its slope in the readout, a Ctrl+drag on the selected curve shades its area and puts
// the value in the readout until the selection ends, and the SVG export holds what the window
// shows.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "document/command_ids.h"
#include "plot/curve_analysis_drawing.h"
#include "plot/plot_layout.h"
#include "shell/graph/graph_analysis_marks.h"
#include "shell/graph/graph_export.h"
#include "shell/graph/graph_view.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

QRgb qrgbOf(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

class GraphAnalysisTest : public MainWindowTest {
protected:
    void TearDown() override {
        analysisToggles() = AnalysisToggles{};  // the toggles hold for the whole program
        MainWindowTest::TearDown();
    }

    static const DrawnGraph& drawn(HWND graph) { return graphViewOf(graph)->drawn; }
    static POINT at(HWND graph, double x, double y) {
        const DrawnGraph& d = drawn(graph);
        return POINT{static_cast<LONG>(std::lround(columnOfX(d.layout, d.xScale, x))),
                     static_cast<LONG>(std::lround(rowOfY(d.layout, d.yScale, y)))};
    }
    static std::string readout(HWND graph) {
        for (const OVERLAYITEM& item : overlayItems(graph))
            if (item.kind == OVERLAY_TEXT_BOX) return item.text;
        return "";
    }
    std::string choose(HWND graph, int id) {
        choosePopupMenuItemWhenShown(id);
        clickMouse(graph, 200, 200, MK_RBUTTON);
        pump();
        return lastPopupMenuOutline();
    }
};

TEST_F(GraphAnalysisTest, TogglesRedrawTheGraphAndShowTheirMarks) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    const int blueBefore = countPixels(clientImage(graph), qRgb(0, 0, 255));
    choose(graph, ID_DERIVATIVE_CURVES);
    EXPECT_TRUE(analysisToggles().derivatives);
    EXPECT_GT(countPixels(clientImage(graph), qRgb(0, 0, 255)), blueBefore + 200) << "the dashed slope 2x, in blue";
    const std::string menu = choose(graph, ID_INTEGRAL_CURVES);
    EXPECT_NE(menu.find("  Derivative Curves [x]\n  Integral Curves\n"), std::string::npos) << menu;
    EXPECT_TRUE(analysisToggles().integrals);
    EXPECT_NE(choose(graph, 0).find("  Derivative Curves [x]\n  Integral Curves [x]\n"), std::string::npos);
    choose(graph, ID_DERIVATIVE_CURVES);
    choose(graph, ID_INTEGRAL_CURVES);
    EXPECT_EQ(countPixels(clientImage(graph), qRgb(0, 0, 255)), blueBefore) << "both off: the graph as it was";

    // They hold for the next Plot too.
    choose(graph, ID_DERIVATIVE_CURVES);
    graph = plot();
    EXPECT_GT(countPixels(clientImage(graph), qRgb(0, 0, 255)), blueBefore + 200);
}

TEST_F(GraphAnalysisTest, TheTangentFollowsThePointerAlongTheCurveWithItsSlopeInTheReadout) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    const QRgb grey = qrgbOf(tangentColour);
    const int greyBefore = countPixels(clientImage(graph), grey);  // in the texts' edges
    POINT p = at(graph, 2, -6);
    moveMouse(graph, p.x, p.y);
    EXPECT_EQ(readout(graph).find("slope"), std::string::npos) << "off until chosen";
    choose(graph, ID_TANGENT_AT_POINTER);
    moveMouse(graph, p.x, p.y);
    const double x = xAtColumn(drawn(graph).layout, drawn(graph).xScale, p.x);
    char expected[64];
    std::snprintf(expected, sizeof expected, "slope = %G", 2 * x);
    EXPECT_NE(readout(graph).find(expected), std::string::npos) << readout(graph) << " for " << expected;
    EXPECT_GT(countPixels(clientImage(graph), grey), greyBefore + 100) << "the tangent across the frame";
    EXPECT_EQ(graphViewOf(graph)->marks.tangentX, x);

    // Beside a steep part the tangent touches where the readout reads the curve, not at the
    // pointer's own x, which lies well off the curve there.
    POINT steep = at(graph, 4.2, 4.2 * 4.2 - 10);
    moveMouse(graph, steep.x + 4, steep.y);
    const double pointerX = xAtColumn(drawn(graph).layout, drawn(graph).xScale, steep.x + 4);
    const double touched = graphViewOf(graph)->marks.tangentX;
    EXPECT_LT(touched, pointerX);
    EXPECT_NEAR(touched, 4.2, 0.1);
    std::snprintf(expected, sizeof expected, "slope = %G", 2 * touched);
    EXPECT_NE(readout(graph).find(expected), std::string::npos) << readout(graph) << " for " << expected;

    // Away from the curve the readout gives no slope, and the tangent stays where it was.
    POINT away = at(graph, -5, 5);
    moveMouse(graph, away.x, away.y);
    EXPECT_EQ(readout(graph).find("slope"), std::string::npos);
    EXPECT_EQ(graphViewOf(graph)->marks.tangentX, touched);
    EXPECT_GT(countPixels(clientImage(graph), grey), greyBefore + 100);
    choose(graph, ID_TANGENT_AT_POINTER);
    EXPECT_EQ(countPixels(clientImage(graph), grey), greyBefore) << "off: no tangent";
}

// A tangent that follows the pointer is drawn over the kept picture of the graph without it,
// and makes the very picture a whole drawing with that tangent makes; a change of the settings
// or of the view options draws the whole graph again.
TEST_F(GraphAnalysisTest, TheTangentMovesOverTheKeptPictureAndMakesTheSamePicture) {
    setField(SettingField::FunctionText, "=x^2/4-k2=sin(x)*3");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    analysisToggles().tangent = true;
    analysisToggles().derivatives = true;
    auto wholeDrawing = [&] {
        RECT client = {};
        GetClientRect(graph, &client);
        HDC image = createImageDC(client.right, client.bottom);
        drawGraph(image, client.right, client.bottom, false, graphDrawingView(graph), nullptr);
        QImage picture = imageOf(image)->convertToFormat(QImage::Format_RGB32);
        deleteImageDC(image);
        return picture;
    };
    // The window's picture, without the button and the readout shown over it.
    auto backing = [&] {
        UpdateWindow(graph);
        return qtplatform::recordOf(graph)->image.convertToFormat(QImage::Format_RGB32);
    };
    InvalidateRect(graph, nullptr, FALSE);
    UpdateWindow(graph);
    for (double x : {-3.0, 1.5, 2.0}) {
        SCOPED_TRACE(x);
        const POINT p = at(graph, x, x * x / 4);
        moveMouse(graph, p.x, p.y);
        const QImage shown = backing();
        EXPECT_TRUE(graphViewOf(graph)->pictureKept);
        EXPECT_NE(graphViewOf(graph)->marks.tangentX, 0);
        EXPECT_EQ(shown, wholeDrawing());
    }
    // A field changed behind the picture's back (no repaint follows a text change): the next
    // move of the tangent, on the curve as drawn, draws the whole graph anew.
    setField(SettingField::K2, "2");
    const POINT p = at(graph, 1, 1.0 / 4);
    moveMouse(graph, p.x, p.y);
    EXPECT_EQ(backing(), wholeDrawing());
}

TEST_F(GraphAnalysisTest, ACtrlDragOnTheSelectedCurveShadesItsAreaUntilTheSelectionEnds) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    const QRgb shade = qrgbOf(shadeColour(RGB(0, 0, 255)));
    choose(graph, ID_AREA_UNDER_CURVE);
    POINT from = at(graph, 0, -5), to = at(graph, 3, -5);
    dragMouse(graph, MK_LBUTTON, MK_CONTROL, from.x, from.y, to.x, to.y);
    EXPECT_EQ(countPixels(clientImage(graph), shade), 0) << "no curve selected: a Ctrl+drag is a zoom band";

    graph = plot();
    POINT onCurve = at(graph, 2, -6);
    clickMouse(graph, onCurve.x, onCurve.y, MK_LBUTTON);
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    from = at(graph, 0, -5);
    to = at(graph, 3, -5);
    dragMouse(graph, MK_LBUTTON, MK_CONTROL, from.x, from.y, to.x, to.y);
    const GraphAnalysisMarks& marks = graphViewOf(graph)->marks;
    ASSERT_TRUE(marks.areaShown);
    const double a = marks.areaFrom, b = marks.areaTo;
    EXPECT_NEAR(a, 0, 0.05);
    EXPECT_NEAR(b, 3, 0.05);
    const double exact = (b * b * b - a * a * a) / 3 - 10 * (b - a);
    EXPECT_NEAR(marks.areaValue, exact, 1e-12 * std::fabs(exact));
    const std::string text = readout(graph);
    const size_t area = text.find("area from ");
    ASSERT_NE(area, std::string::npos) << text;
    const double shown = std::atof(text.substr(text.find(" = ", area) + 3).c_str());
    EXPECT_NEAR(shown, exact, 1e-12 * std::fabs(exact)) << text;
    EXPECT_EQ(text.find("\u00b1"), std::string::npos) << "a negligible error estimate is not shown";
    const int shaded = countPixels(clientImage(graph), shade);
    const double rows = drawn(graph).layout.plotHeight / 20.0, columns = drawn(graph).layout.plotWidth / 20.0;
    EXPECT_NEAR(shaded, std::fabs(exact) * rows * columns, 0.1 * std::fabs(exact) * rows * columns)
        << "the shaded pixels cover the area";

    // The area survives the pointer leaving, and the SVG export holds it with the curves.
    leaveWindow(graph);
    EXPECT_EQ(readout(graph).rfind("area from ", 0), 0u);
    choose(graph, ID_DERIVATIVE_CURVES);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("graph.svg"));
    scriptFileDialog({{false, path.toStdString()}});
    saveGraphImageAs(graph);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(svg.contains(QStringLiteral("#bfbfff"))) << "the shaded area";
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke-dasharray"))) << "the dashed slope";

    pressKey(graph, VK_ESCAPE);
    EXPECT_FALSE(graphViewOf(graph)->selection.active);
    EXPECT_EQ(readout(graph).find("area"), std::string::npos);
    EXPECT_EQ(countPixels(clientImage(graph), shade), 0) << "the selection ended, and its area with it";
}

}  // namespace
}  // namespace shelltest
