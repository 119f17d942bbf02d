// Selecting a curve in the graph window with real Qt mouse and key events: its points of
// interest as grey marks that follow a zoom, the readout of a mark, the copy of a mark, and the
// ways a selection ends.
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/command_ids.h"
#include "shell/graph/graph_export.h"
#include "shell/graph/graph_selection.h"
#include "plot/plot_layout.h"
#include "shell/graph/graph_view.h"
#include "shell/graph/points_table.h"
#include "shell/graph/points_window.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

class GraphSelectionTest : public MainWindowTest {
protected:
    static const DrawnGraph& drawn(HWND graph) { return graphViewOf(graph)->drawn; }

    static POINT at(HWND graph, double x, double y) {
        const DrawnGraph& d = drawn(graph);
        return POINT{static_cast<LONG>(std::lround(columnOfX(d.layout, d.xScale, x))),
                     static_cast<LONG>(std::lround(rowOfY(d.layout, d.yScale, y)))};
    }

    static std::vector<POINT> marks(HWND graph) {
        std::vector<POINT> out;
        for (const OVERLAYITEM& item : overlayItems(graph))
            if (item.kind == OVERLAY_DOT)
                out.push_back(POINT{(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2});
        return out;
    }

    static std::string readout(HWND graph) {
        for (const OVERLAYITEM& item : overlayItems(graph))
            if (item.kind == OVERLAY_TEXT_BOX) return item.text;
        return "";
    }

    static void click(HWND graph, POINT p) { clickMouse(graph, p.x, p.y, MK_LBUTTON); }
};

TEST_F(GraphSelectionTest, AClickOnTheCurveMarksItsRootsAndMinimum) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(marks(graph).empty());
    click(graph, at(graph, 2, -6));  // on the parabola x^2-10
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    std::vector<POINT> shown = marks(graph);
    ASSERT_EQ(shown.size(), 3u) << "two roots and the minimum on the frame's bottom edge";
    const double root = std::sqrt(10.0);
    const POINT expected[] = {at(graph, -root, 0), at(graph, 0, -10), at(graph, root, 0)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(shown[i].x, expected[i].x, 1) << i;
        EXPECT_NEAR(shown[i].y, expected[i].y, 1) << i;
    }

    moveMouse(graph, shown[2].x + 2, shown[2].y - 1);
    EXPECT_EQ(readout(graph), "root  x = 3.16227766016838  y = 0");
    moveMouse(graph, shown[1].x, shown[1].y);
    EXPECT_EQ(readout(graph), "minimum  x = 0  y = -10");

    moveMouse(graph, shown[2].x, shown[2].y);
    click(graph, shown[2]);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "3.1622776601683795, 0") << "full precision";
    EXPECT_EQ(marks(graph).size(), 3u) << "a copy keeps the selection";
    // The readout says that the copy was made, for a moment; then it reads the mark again.
    EXPECT_EQ(readout(graph), "root  x = 3.16227766016838  y = 0   Copied");
    QElapsedTimer copiedFor;
    copiedFor.start();
    while (readout(graph).find("Copied") != std::string::npos && copiedFor.elapsed() < 5000) pump(20);
    EXPECT_EQ(readout(graph), "root  x = 3.16227766016838  y = 0");
    EXPECT_GE(copiedFor.elapsed(), 1000) << "long enough to be read";
}

// x-x+1E-30 is never 0, but its bounds over any range hold 0: the whole range is undecided,
// and shown so under the frame's bottom edge while the curve is selected, and not before.
TEST_F(GraphSelectionTest, UndecidedRangesAreAHatchedBandOnTheFrameWhileSelected) {
    setField(SettingField::FunctionText, "f=x-x+1E-30");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    auto bands = [&] {
        std::vector<RECT> out;
        for (const OVERLAYITEM& item : overlayItems(graph))
            if (item.kind == OVERLAY_HATCHED_BAND) out.push_back(item.rect);
        return out;
    };
    EXPECT_TRUE(bands().empty());
    click(graph, at(graph, 3, 1e-30));
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    const std::vector<RECT> shown = bands();
    ASSERT_EQ(shown.size(), 1u);
    const PlotLayout& layout = drawn(graph).layout;
    EXPECT_EQ(shown[0].left, layout.margin);
    EXPECT_EQ(shown[0].right, layout.margin + layout.plotWidth);
    EXPECT_EQ(shown[0].bottom, layout.height - layout.margin);
    EXPECT_TRUE(marks(graph).empty()) << "no root made up";
    pressKey(graph, VK_ESCAPE);
    EXPECT_TRUE(bands().empty()) << "the selection ended";
}

TEST_F(GraphSelectionTest, MarksFollowAZoomAndEndWithEscapeOrAnEmptyClick) {
    setField(SettingField::ComparisonText, "c=2*x");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    click(graph, at(graph, -5, -10));  // on the comparison line 2x
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    EXPECT_EQ(graphViewOf(graph)->selection.name, "CE's 2*x");
    // Its root at 0 and where it meets the parabola, at 1 - sqrt(11) and 1 + sqrt(11).
    ASSERT_EQ(marks(graph).size(), 3u);
    POINT meet = marks(graph)[0];
    moveMouse(graph, meet.x, meet.y);
    EXPECT_EQ(readout(graph), "intersection with x^2-10  x = -2.3166247903554  y = -4.6332495807108");

    // Zoom in about the root: the marks move with the drawing, and the far ones leave the frame.
    POINT centre = at(graph, 0, 0);
    turnWheelAt(graph, centre.x, centre.y, 3);
    std::vector<POINT> after = marks(graph);
    ASSERT_FALSE(after.empty());
    POINT root = at(graph, 0, 0);
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](POINT p) { return std::abs(p.x - root.x) <= 1; }));

    pressKey(graph, VK_ESCAPE);
    EXPECT_TRUE(marks(graph).empty());
    EXPECT_FALSE(graphViewOf(graph)->selection.active);

    click(graph, at(graph, 0, 0));
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    const PlotLayout& l = drawn(graph).layout;
    click(graph, POINT{l.margin + 5, l.margin + 5});  // empty space near the top left corner
    EXPECT_FALSE(graphViewOf(graph)->selection.active);
    EXPECT_TRUE(marks(graph).empty());
}

TEST_F(GraphSelectionTest, AClickTakesTheCurveWhoseDrawnLineIsNearestEvenOnASteepPart) {
    setField(SettingField::FunctionText, "=10*x=x");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    struct Case {
        const char* shows;
        double x, y;     // a point of the graph
        int dx, dy;      // pixels away from it
        int curve;       // -1: none
    } cases[] = {
        {"beside the steep line, 3 px off (20 px above or below it)", 0.5, 5, 3, 0, 0},
        {"beside it on the other side", -0.5, -5, -3, 0, 0},
        {"beside it, 10 px off", 0.5, 5, 10, 0, -1},
        {"above the flat line", 5, 5, 0, -4, 1},
        {"far from both", -8, 8, 0, 0, -1},
    };
    const DrawnGraph& d = drawn(graph);
    for (const Case& c : cases) {
        POINT p = at(graph, c.x, c.y);
        EXPECT_EQ(curveNear(d, POINT{p.x + c.dx, p.y + c.dy}), c.curve) << c.shows;
    }
    POINT steep = at(graph, 0.5, 5);
    click(graph, POINT{steep.x + 3, steep.y});
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    EXPECT_EQ(graphViewOf(graph)->selection.name, "10*x") << "a real click selects it";
}

TEST_F(GraphSelectionTest, TheSelectedCurveIsHeavierOnTheScreenOnly) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    QTemporaryDir folder;
    auto exported = [&](const char* name) {
        const std::string path = QDir(folder.path()).filePath(name).toStdString();
        enableFileDialogHook(true);
        scriptFileDialog({{false, path}});
        saveGraphImageAs(graph);
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    auto drawnPixels = [&] {  // what the window's paints drew, which prints and images hold
        UpdateWindow(graph);
        return qtplatform::recordOf(graph)->image.convertToFormat(QImage::Format_RGB32);
    };
    // The curve's pixels (smoothed edges of the heavier line included) where it runs inside the
    // frame, from x = -2 to 2, above the frame's bottom edge at y = -10.
    const POINT corner = at(graph, -2, -5), across = at(graph, 2, -10);
    auto bluePixels = [&](const QImage& image) {
        int count = 0;
        for (int y = corner.y; y < across.y - 1; ++y)
            for (int x = corner.x; x <= across.x; ++x) {
                QRgb p = image.pixel(x, y);
                count += qBlue(p) - std::max(qRed(p), qGreen(p)) > 60;
            }
        return count;
    };
    const int thin = bluePixels(clientImage(graph));
    const QImage before = drawnPixels();
    const QByteArray svgBefore = exported("before.svg");
    ASSERT_FALSE(svgBefore.isEmpty());

    click(graph, at(graph, 2, -6));
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    const int heavy = bluePixels(clientImage(graph));
    EXPECT_GT(heavy, thin * 2) << "the screen shows the curve two pixels wide: " << thin << " -> " << heavy;
    EXPECT_TRUE(drawnPixels() == before) << "the drawing itself is unchanged";
    EXPECT_TRUE(QImage::fromData(exported("after.png"), "PNG").convertToFormat(QImage::Format_RGB32) == before)
        << "a PNG holds the thin curve";
    EXPECT_EQ(exported("after.svg"), svgBefore) << "so does an SVG (and a print, drawn the same way)";

    pressKey(graph, VK_ESCAPE);
    EXPECT_EQ(bluePixels(clientImage(graph)), thin) << "the end of the selection takes it away";
}

TEST_F(GraphSelectionTest, PointsOfInterestListsEveryCurveAndCopiesAndSavesCsv) {
    setField(SettingField::ComparisonText, "c=2*x");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    pressKeyWith(graph, 'I', MK_CONTROL);
    HWND points = pointsWindowHandle();
    ASSERT_NE(points, nullptr);
    const std::string csv =
        "curve,kind,x,y\r\n"
        "x^2-10,root,-3.1622776601683795,0\r\n"
        "x^2-10,minimum,0,-10\r\n"
        "x^2-10,root,3.1622776601683795,0\r\n"
        "CE's 2*x,root,0,0\r\n"
        "x^2-10,intersection with CE's 2*x,-2.3166247903554,-4.6332495807108\r\n"
        "x^2-10,intersection with CE's 2*x,4.3166247903554,8.6332495807108\r\n";
    SendMessageA(points, WM_COMMAND, ID_POINTS_COPY, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), csv);

    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("points.csv").toStdString();
    enableFileDialogHook(true);
    scriptFileDialog({{false, path}});
    SendMessageA(points, WM_COMMAND, ID_POINTS_SAVE, 0);
    enableFileDialogHook(false);
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), csv);

    DestroyWindow(points);
}

// What the search could not decide and pairs that coincide are rows too: a range as "A to B"
// or "all", with no y, in the window, the clipboard's CSV and a sort by y (after the points).
TEST_F(GraphSelectionTest, PointsOfInterestListsUndecidedRangesAndCoincidingCurves) {
    struct Case {
        const char* function;
        const char* comparison;
        std::vector<std::array<std::string, 4>> cells;  // as listed
        const char* csvLine;                            // the last line of the CSV
        const char* count;                              // what the window says above the list
    };
    const Case cases[] = {
        {"f=x-x+1E-30", "", {{"x-x+1E-30", "undecided", "-10 to 10", ""}}, "x-x+1E-30,undecided,-10 to 10,\r\n",
         "0 points, 1 undecided range"},
        {"f=x", "c=x",
         {{"x", "root", "0", "0"}, {"CE's x", "root", "0", "0"}, {"x", "coincide with CE's x", "all", ""}},
         "x,coincide with CE's x,all,\r\n", "2 points, 1 pair that coincides"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        setField(SettingField::FunctionText, c.function);
        setField(SettingField::ComparisonText, c.comparison);
        HWND graph = plot();
        ASSERT_NE(graph, nullptr);
        pressKeyWith(graph, 'I', MK_CONTROL);
        HWND points = pointsWindowHandle();
        ASSERT_NE(points, nullptr);
        std::vector<PointRow> rows = pointRowsOfDrawing(drawn(graph));
        ASSERT_EQ(rows.size(), c.cells.size());
        for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(pointCells(rows[r]), c.cells[r]) << r;
        EXPECT_EQ(pointCountText(rows), c.count);
        SendMessageA(points, WM_COMMAND, ID_POINTS_COPY, 0);
        const std::string csv = QGuiApplication::clipboard()->text().toStdString();
        ASSERT_GE(csv.size(), std::string(c.csvLine).size());
        EXPECT_EQ(csv.substr(csv.size() - std::string(c.csvLine).size()), c.csvLine) << csv;
        sortPointRows(rows, PointColumn::Y, false);
        EXPECT_EQ(rows.back().extent == PointExtent::Point, c.cells.back()[3] != "") << "no y goes last";
        DestroyWindow(points);
        DestroyWindow(graph);
    }
}

}  // namespace
}  // namespace shelltest
