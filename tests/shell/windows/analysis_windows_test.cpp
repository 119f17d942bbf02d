// The analysis windows as the user works them: the Points of Interest table sorted by a click
// on a column header (again: the other way), Copy and Save As in the order shown; the Table of
// Values of the selected curve or of every curve, its CSV, and its fields' bad input; Ctrl+C in
// either list copies the rows selected there.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>

#include "shell/graph/graph_view.h"
#include "shell/graph/points_window.h"
#include "shell/graph/values_window.h"
#include "shell/shell_texts.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

std::vector<std::vector<std::string>> listCells(HWND list) {
    std::vector<std::vector<std::string>> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::vector<std::string> row;
        for (int c = 0;; ++c) {
            if (SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0) <= 0) break;
            char text[256] = {};
            LVITEMA item = {};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(list, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

std::string savedThroughDialog(HWND window, int command) {
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("saved.csv").toStdString();
    scriptFileDialog({{false, path}});
    SendMessageA(window, WM_COMMAND, command, 0);
    QFile saved(QString::fromStdString(path));
    return saved.open(QIODevice::ReadOnly) ? saved.readAll().toStdString() : std::string("(no file)");
}

class AnalysisWindows : public MainWindowTest {
protected:
    static POINT at(HWND graph, double x, double y) {
        const DrawnGraph& d = graphViewOf(graph)->drawn;
        return POINT{static_cast<LONG>(std::lround(columnOfX(d.layout, d.xScale, x))),
                     static_cast<LONG>(std::lround(rowOfY(d.layout, d.yScale, y)))};
    }
};

TEST_F(AnalysisWindows, PointsSortByTheClickedColumnAndCopyAndSaveInThatOrder) {
    setField(SettingField::ComparisonText, "c=2*x");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    pressKeyWith(graph, 'I', MK_CONTROL);
    HWND list = pointsListHandle();
    ASSERT_NE(list, nullptr);
    // As listed: each curve's points in increasing x, then the intersections.
    const std::vector<std::vector<std::string>> listed = {
        {"x^2-10", "root", "-3.16227766016838", "0"},
        {"x^2-10", "minimum", "0", "-10"},
        {"x^2-10", "root", "3.16227766016838", "0"},
        {"CE's 2*x", "root", "0", "0"},
        {"x^2-10", "intersection with CE's 2*x", "-2.3166247903554", "-4.6332495807108"},
        {"x^2-10", "intersection with CE's 2*x", "4.3166247903554", "8.6332495807108"},
    };
    ASSERT_EQ(listCells(list), listed);
    bool up = false;
    EXPECT_EQ(listSortArrow(list, up), -1) << "no arrow before a sort";

    struct Click {
        const char* shows;
        int column;
        std::vector<int> order;  // rows of `listed`
        bool ascending;
    } clicks[] = {
        {"x ascending; the two at 0 as listed", 2, {0, 4, 1, 3, 2, 5}, true},
        {"x again: descending, ties still as listed", 2, {5, 2, 1, 3, 4, 0}, false},
        {"kind: alphabetical", 1, {4, 5, 1, 0, 2, 3}, true},
        {"y ascending", 3, {1, 4, 0, 2, 3, 5}, true},
        {"curve: the graph's order, intersections with their first curve", 0, {0, 1, 2, 4, 5, 3}, true},
        {"curve again", 0, {3, 0, 1, 2, 4, 5}, false},
    };
    for (const Click& click : clicks) {
        clickListHeader(list, click.column);
        std::vector<std::vector<std::string>> expected;
        for (int i : click.order) expected.push_back(listed[static_cast<size_t>(i)]);
        EXPECT_EQ(listCells(list), expected) << click.shows;
        EXPECT_EQ(listSortArrow(list, up), click.column) << click.shows;
        EXPECT_EQ(up, click.ascending) << "up when ascending" << click.shows;
    }

    const std::string csv =
        "curve,kind,x,y\r\n"
        "CE's 2*x,root,0,0\r\n"
        "x^2-10,root,-3.1622776601683795,0\r\n"
        "x^2-10,minimum,0,-10\r\n"
        "x^2-10,root,3.1622776601683795,0\r\n"
        "x^2-10,intersection with CE's 2*x,-2.3166247903554,-4.6332495807108\r\n"
        "x^2-10,intersection with CE's 2*x,4.3166247903554,8.6332495807108\r\n";
    SendMessageA(pointsWindowHandle(), WM_COMMAND, ID_POINTS_COPY, 0);
    EXPECT_EQ(clipboardText(), csv) << "in the order shown";
    EXPECT_EQ(savedThroughDialog(pointsWindowHandle(), ID_POINTS_SAVE), csv);

    // Ctrl+C in the list copies the rows selected there, in the order shown; with none, all.
    selectListRows(list, {3, 1});
    pressKeyWith(list, 'C', MK_CONTROL);
    EXPECT_EQ(clipboardText(),
              "curve,kind,x,y\r\nx^2-10,root,-3.1622776601683795,0\r\nx^2-10,root,3.1622776601683795,0\r\n");
    selectListRows(list, {});
    pressKeyWith(list, 'C', MK_CONTROL);
    EXPECT_EQ(clipboardText(), csv);
    EXPECT_EQ(listCells(list)[0][0], "CE's 2*x") << "a key does not reorder the rows";

    // Opened again while open, it keeps the order; closed and opened, it lists as found.
    pressKeyWith(graph, 'I', MK_CONTROL);
    EXPECT_EQ(listCells(pointsListHandle())[0][0], "CE's 2*x");
    DestroyWindow(pointsWindowHandle());
    pressKeyWith(graph, 'I', MK_CONTROL);
    EXPECT_EQ(listCells(pointsListHandle()), listed);
    DestroyWindow(pointsWindowHandle());
}

// Ctrl+I and Ctrl+T work from every window of the program, wherever the focus is there: from
// an edit control of the main window with no graph window yet (the graph is plotted first,
// once), from the analysis windows, from the main window's Plot button and from a help window.
TEST_F(AnalysisWindows, CtrlIAndCtrlTWorkFromEveryWindow) {
    SetFocus(settingControl(SettingField::FunctionText));
    pressKeyWith(mainWindow, 'I', MK_CONTROL);
    HWND graph = graphWindowHandle();
    ASSERT_NE(graph, nullptr) << "without a graph window Ctrl+I plots first";
    EXPECT_FALSE(plotEnabled());
    ASSERT_NE(pointsWindowHandle(), nullptr);
    EXPECT_EQ(listCells(pointsListHandle()).size(), 3u) << "two roots and the minimum of the graph just drawn";

    pressKeyWith(pointsListHandle(), 'T', MK_CONTROL);
    ASSERT_NE(tableWindowHandle(), nullptr) << "Ctrl+T from the Points of Interest list";
    EXPECT_EQ(listCells(tableListHandle()).size(), 11u);
    DestroyWindow(pointsWindowHandle());
    pressKeyWith(tableFieldHandle(TableField::Step), 'I', MK_CONTROL);
    EXPECT_NE(pointsWindowHandle(), nullptr) << "Ctrl+I from a field of the Table of Values";
    DestroyWindow(pointsWindowHandle());
    DestroyWindow(tableWindowHandle());

    SetFocus(plotButtonHandle());
    pressKeyWith(mainWindow, 'T', MK_CONTROL);
    EXPECT_NE(tableWindowHandle(), nullptr) << "Ctrl+T from the main window's Plot button";
    HWND help = openInstructionsWindow();
    ASSERT_NE(help, nullptr);
    pressKeyWith(help, 'I', MK_CONTROL);
    EXPECT_NE(pointsWindowHandle(), nullptr) << "Ctrl+I from a help window";
    EXPECT_EQ(graphWindowHandle(), graph) << "with a graph window open the keys use it";
    DestroyWindow(help);
    DestroyWindow(graph);
}

TEST_F(AnalysisWindows, TableOfTheSelectedCurveFromItsFields) {
    setField(SettingField::FunctionText, "=x^2=x");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    POINT onParabola = at(graph, 2, 4);
    clickMouse(graph, onParabola.x, onParabola.y, MK_LBUTTON);
    ASSERT_TRUE(graphViewOf(graph)->selection.active);
    pressKeyWith(graph, 'T', MK_CONTROL);
    ASSERT_NE(tableWindowHandle(), nullptr);
    // The view's X range in 10 steps.
    EXPECT_EQ(textOf(tableFieldHandle(TableField::From)), "-10");
    EXPECT_EQ(textOf(tableFieldHandle(TableField::To)), "10");
    EXPECT_EQ(textOf(tableFieldHandle(TableField::Step)), "2");
    std::vector<std::vector<std::string>> cells = listCells(tableListHandle());
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"-10", "100", "-20"})) << "no curve column for one curve";

    SetWindowTextA(tableFieldHandle(TableField::From), "0");
    SetWindowTextA(tableFieldHandle(TableField::To), "3");
    SetWindowTextA(tableFieldHandle(TableField::Step), "1");
    typeIntoControl(tableFieldHandle(TableField::Step), "\n");  // Enter makes the table, as Show does
    EXPECT_EQ(listCells(tableListHandle()), (std::vector<std::vector<std::string>>{
                                                {"0", "0", "0"}, {"1", "1", "2"}, {"2", "4", "4"}, {"3", "9", "6"}}));
    const std::string csv = "x,y,slope\r\n0,0,0\r\n1,1,2\r\n2,4,4\r\n3,9,6\r\n";
    SendMessageA(tableWindowHandle(), WM_COMMAND, ID_TABLE_COPY, 0);
    EXPECT_EQ(clipboardText(), csv);
    EXPECT_EQ(savedThroughDialog(tableWindowHandle(), ID_TABLE_SAVE), csv);
    selectListRows(tableListHandle(), {2});
    pressKeyWith(tableListHandle(), 'C', MK_CONTROL);
    EXPECT_EQ(clipboardText(), "x,y,slope\r\n2,4,4\r\n") << "Ctrl+C: the selected row";
    DestroyWindow(tableWindowHandle());
}

TEST_F(AnalysisWindows, WithoutASelectionEveryCurveInTurnUndefinedPointsSaySo) {
    setField(SettingField::FunctionText, "=x^2=sqrt(x)");
    setField(SettingField::XMin, "0");  // the drawing of sqrt must stay where it is defined
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    command(graph, ID_TABLE_OF_VALUES);
    HWND window = tableWindowHandle();
    ASSERT_NE(window, nullptr);
    SetWindowTextA(tableFieldHandle(TableField::From), "-1");
    SetWindowTextA(tableFieldHandle(TableField::To), "1");
    SetWindowTextA(tableFieldHandle(TableField::Step), "1");
    command(window, ID_TABLE_SHOW);
    EXPECT_EQ(listCells(tableListHandle()), (std::vector<std::vector<std::string>>{
                                                {"x^2", "-1", "1", "-2"},
                                                {"x^2", "0", "0", "0"},
                                                {"x^2", "1", "1", "2"},
                                                {"sqrt(x)", "-1", "undefined", "undefined"},
                                                {"sqrt(x)", "0", "0", "undefined"},
                                                {"sqrt(x)", "1", "1", "0.5"},
                                            }));
    command(window, ID_TABLE_COPY);
    EXPECT_EQ(clipboardText(),
              "curve,x,y,slope\r\nx^2,-1,1,-2\r\nx^2,0,0,0\r\nx^2,1,1,2\r\n"
              "sqrt(x),-1,undefined,undefined\r\nsqrt(x),0,0,undefined\r\nsqrt(x),1,1,0.5\r\n");
    DestroyWindow(window);
}

TEST_F(AnalysisWindows, BadFieldsAreNamedAndLoseNothing) {
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    command(graph, ID_TABLE_OF_VALUES);
    HWND window = tableWindowHandle();
    ASSERT_NE(window, nullptr);
    const auto shownBefore = listCells(tableListHandle());
    ASSERT_EQ(shownBefore.size(), 11u);
    struct Case {
        const char* from;
        const char* to;
        const char* step;
        const char* message;
    } cases[] = {
        {"abc", "1", "1", "From must be a number, such as -2.5 or 1E-3."},
        {"0", "", "1", "To must be a number, such as -2.5 or 1E-3."},
        {"0", "1", "0,5", "Step must be a number, such as -2.5 or 1E-3."},
        {"0", "1", "inf", "Step must be a number, such as -2.5 or 1E-3."},
        {"0", "1", "0", "Step must not be 0."},
        {"0", "1", "-0.1", "Step leads away from To: give it the other sign."},
        {"0", "1", "1E-6", "The table would have more than 20000 rows: take a larger step."},
        {"1E10", "10000000001", "1E-6", "Step is too small for numbers of this size: the rows would show the same x."},
    };
    for (const Case& c : cases) {
        SetWindowTextA(tableFieldHandle(TableField::From), c.from);
        SetWindowTextA(tableFieldHandle(TableField::To), c.to);
        SetWindowTextA(tableFieldHandle(TableField::Step), c.step);
        clearRecordedMessageBoxes();
        command(window, ID_TABLE_SHOW);
        ASSERT_EQ(recordedMessageBoxes().size(), 1u) << c.message;
        EXPECT_EQ(recordedMessageBoxes()[0].title, "Table of Values");
        EXPECT_EQ(recordedMessageBoxes()[0].text, c.message);
        EXPECT_EQ(recordedMessageBoxes()[0].owner, window);
        EXPECT_EQ(textOf(tableFieldHandle(TableField::Step)), c.step) << "the fields keep what was typed";
        EXPECT_EQ(listCells(tableListHandle()), shownBefore) << "the table shown stays";
    }
    SetWindowTextA(tableFieldHandle(TableField::From), " +1 ");
    SetWindowTextA(tableFieldHandle(TableField::To), "-1");
    SetWindowTextA(tableFieldHandle(TableField::Step), "-2");
    clearRecordedMessageBoxes();
    command(window, ID_TABLE_SHOW);
    EXPECT_TRUE(recordedMessageBoxes().empty());
    EXPECT_EQ(listCells(tableListHandle()),
              (std::vector<std::vector<std::string>>{{"1", "-9", "2"}, {"-1", "-9", "-2"}})) << "downward, blanks and + allowed";
    DestroyWindow(window);
}

}  // namespace
}  // namespace shelltest
