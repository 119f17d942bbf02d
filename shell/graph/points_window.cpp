#include "shell/graph/points_window.h"

#include <string>
#include <vector>

#include "document/command_ids.h"
#include "shell/class_names.h"
#include "shell/graph/points_table.h"
#include "shell/graph/report_list.h"
#include "shell/main/main_window.h"
#include "shell/shell_texts.h"

namespace {

constexpr int buttonWidth = 90, buttonHeight = 25, gap = 4;
constexpr int listId = 343;

// The order must match PointColumn and pointCells: a clicked header's index is cast straight to
// PointColumn, so x has to be 2 in all three.
const std::vector<ReportColumn> columns = {{"curve", false}, {"kind", false}, {"x", true}, {"y", true}};

HWND pointsWindow = nullptr;
HWND listControl = nullptr;
HWND countLabel = nullptr;
HWND copyButton = nullptr;
HWND saveButton = nullptr;
std::vector<PointRow> rows;  // in the order shown
// False when the drawing is unmapped or holds no functions; the label then shows noPointsText in
// place of a count.
bool anyCurve = false;
// The order the user chose (-1: as listed); it stays while the window is open.
int sortColumn = -1;
bool sortDescending = false;
// Outlives the window, so a save after reopening still starts from the path chosen before.
std::string lastPath = "Points.csv";

void showRows() {
    if (listControl == nullptr) return;
    if (sortColumn >= 0) sortPointRows(rows, static_cast<PointColumn>(sortColumn), sortDescending);
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const PointRow& row : rows) {
        std::array<std::string, 4> four = pointCells(row);
        cells.emplace_back(four.begin(), four.end());
    }
    fillReportList(listControl, cells, static_cast<int>(columns.size()));
    showReportOrder(listControl, columns, sortColumn, sortDescending);
    SetWindowTextA(countLabel, !anyCurve ? noPointsText : pointCountText(rows).c_str());
}

// A click on a column header sorts by it; a second click on the same column turns the order.
void sortBy(int column) {
    if (column < 0 || column >= static_cast<int>(columns.size())) return;
    // From the listed order, a click on x sorts ascending, a second click descending, and a click
    // on y then starts ascending again.
    sortDescending = column == sortColumn ? !sortDescending : false;
    sortColumn = column;
    showRows();
}

void layOutControls(int width, int height) {
    if (copyButton != nullptr) MoveWindow(copyButton, gap, gap, buttonWidth, buttonHeight, TRUE);
    if (saveButton != nullptr) MoveWindow(saveButton, 2 * gap + buttonWidth, gap, buttonWidth, buttonHeight, TRUE);
    // With a gap of 4 and buttons 90 wide, Save spans 98 to 188 and the label starts at 196; a
    // client width of 600 leaves the label 400. Sizes stop at 0 when the window is too small.
    const int labelLeft = 4 * gap + 2 * buttonWidth;
    if (countLabel != nullptr)
        MoveWindow(countLabel, labelLeft, gap + 6, width > labelLeft + gap ? width - labelLeft - gap : 0, buttonHeight - 6, TRUE);
    const int top = 2 * gap + buttonHeight;
    if (listControl != nullptr) MoveWindow(listControl, 0, top, width, height > top ? height - top : 0, TRUE);
}

HWND button(HWND window, const char* text, int id) {
    return CreateWindowExA(0, buttonControlClass, text, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, buttonWidth,
                           buttonHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(),
                           nullptr);
}

}  // namespace

void openPointsWindow(HWND graphWindow, const DrawnGraph& drawn) {
    rows = pointRowsOfDrawing(drawn);
    anyCurve = drawn.mapped && !(drawn.mainFunctions.empty() && drawn.comparisonFunctions.empty());
    // An open window is refilled in place and keeps its sort order; a new one is owned by the
    // graph window, so Windows destroys it along with that window.
    if (pointsWindow == nullptr || !IsWindow(pointsWindow)) {
        pointsWindow = CreateWindowExA(0, pointsWindowClass, pointsWindowCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                       CW_USEDEFAULT, CW_USEDEFAULT, 640, 420, graphWindow, nullptr, programInstance(),
                                       nullptr);
    }
    showRows();
}

HWND pointsWindowHandle() { return pointsWindow; }

HWND pointsListHandle() { return listControl; }

LRESULT CALLBACK PointsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        sortColumn = -1;
        sortDescending = false;
        copyButton = button(window, pointsCopyButtonText, ID_POINTS_COPY);
        saveButton = button(window, pointsSaveButtonText, ID_POINTS_SAVE);
        countLabel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr,
                                     programInstance(), nullptr);
        listControl = createReportList(window, listId, columns, true);
        return 0;
    case WM_SIZE:
        layOutControls(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND:
        // A high word of 0 is a button's click (BN_CLICKED); both buttons take all rows, whatever
        // is selected.
        if (HIWORD(wParam) == 0 && LOWORD(wParam) == ID_POINTS_COPY) CopyTextToClipboard(pointsCsv(rows).c_str());
        else if (HIWORD(wParam) == 0 && LOWORD(wParam) == ID_POINTS_SAVE)
            saveCsvAs(window, pointsCsv(rows), lastPath, savePointsDialogTitle, savePointsErrorTitle);
        return 0;
    case WM_NOTIFY: {
        // Other notices carry other structures, so the sender and code in the common header are
        // checked before iSubItem is read.
        const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (notice != nullptr && notice->hdr.hwndFrom == listControl && notice->hdr.code == LVN_COLUMNCLICK)
            sortBy(notice->iSubItem);
        else if (isCopyKey(listControl, lParam))
            CopyTextToClipboard(pointsCsv(chosenRows(listControl, rows)).c_str());
        return 0;
    }
    case WM_DESTROY:
        if (pointsWindow == window) {
            pointsWindow = nullptr;
            listControl = countLabel = copyButton = saveButton = nullptr;
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
