#include "shell/graph/values_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/graph_curves.h"
#include "analysis/value_table.h"
#include "document/command_ids.h"
#include "shell/class_names.h"
#include "shell/graph/report_list.h"
#include "shell/graph/values_table.h"
#include "shell/main/main_window.h"
#include "shell/shell_texts.h"

namespace {

constexpr int gap = 4, buttonWidth = 90, buttonHeight = 25, fieldWidth = 110, fieldHeight = 22;
constexpr int listId = 354;
constexpr int fieldCapacity = 256;

const std::vector<ReportColumn> namedColumns = {{"curve", false}, {"x", true}, {"y", true}, {"slope", true}};
const std::vector<ReportColumn> plainColumns = {{"x", true}, {"y", true}, {"slope", true}};

struct TableWindow {
    HWND window = nullptr;
    HWND fieldLabels[3] = {};
    HWND fields[3] = {};
    HWND showButton = nullptr, copyButton = nullptr, saveButton = nullptr;
    HWND curveLabel = nullptr;
    HWND list = nullptr;
    bool named = false;  // the list has the curve column
};
TableWindow shown;

AnalysisGraph graph;      // the curves of the drawing the table was opened on
std::vector<int> curves;  // the ones tabulated
std::vector<ValueRow> rows;
std::string lastPath = "Values.csv";

HWND child(HWND window, const char* className, const char* text, DWORD style, int id = 0) {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(), nullptr);
}

// The list takes the curve column only while the table has several curves.
void prepareList() {
    const bool named = curves.size() > 1;
    if (shown.list != nullptr && named == shown.named) return;
    if (shown.list != nullptr) DestroyWindow(shown.list);
    shown.named = named;
    shown.list = createReportList(shown.window, listId, named ? namedColumns : plainColumns, false);
    RECT client = {};
    GetClientRect(shown.window, &client);
    SendMessageA(shown.window, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
}

void showCurveLabel() {
    char text[160];
    if (curves.empty()) std::snprintf(text, sizeof text, "%s", noPointsText);
    else if (curves.size() == 1)
        std::snprintf(text, sizeof text, tableOneCurveFormat, graph.curves[static_cast<size_t>(curves[0])].name.c_str());
    else std::snprintf(text, sizeof text, tableAllCurvesFormat, static_cast<int>(curves.size()));
    SetWindowTextA(shown.curveLabel, text);
}

// Makes the table from the fields; on bad fields says why and keeps the table shown.
void showTable() {
    if (curves.empty()) {
        rows.clear();
        fillReportList(shown.list, {}, shown.named ? 4 : 3);
        return;
    }
    char texts[3][fieldCapacity];
    for (int i = 0; i < 3; ++i) GetWindowTextA(shown.fields[i], texts[i], fieldCapacity);
    TableSteps steps;
    std::string problem = readTableSteps(texts[0], texts[1], texts[2], static_cast<int>(curves.size()), steps);
    if (!problem.empty()) {
        MessageBoxA(shown.window, problem.c_str(), tableInputErrorTitle, MB_OK);
        return;
    }
    rows = valueTableRows(graph, curves, steps);
    fillReportList(shown.list, valueCells(graph, rows, shown.named), shown.named ? 4 : 3);
}

void layOutControls(int width, int height) {
    int x = gap;
    const int labelWidths[3] = {34, 20, 30};
    for (int i = 0; i < 3; ++i) {
        MoveWindow(shown.fieldLabels[i], x, gap + 4, labelWidths[i], fieldHeight - 4, TRUE);
        x += labelWidths[i] + gap;
        MoveWindow(shown.fields[i], x, gap + 1, fieldWidth, fieldHeight, TRUE);
        x += fieldWidth + 2 * gap;
    }
    MoveWindow(shown.showButton, x, gap, 70, buttonHeight, TRUE);
    const int second = 2 * gap + buttonHeight;
    MoveWindow(shown.copyButton, gap, second, buttonWidth, buttonHeight, TRUE);
    MoveWindow(shown.saveButton, 2 * gap + buttonWidth, second, buttonWidth, buttonHeight, TRUE);
    const int labelLeft = 4 * gap + 2 * buttonWidth;
    MoveWindow(shown.curveLabel, labelLeft, second + 6, width > labelLeft + gap ? width - labelLeft - gap : 0,
               buttonHeight - 6, TRUE);
    const int top = 2 * second - gap;
    if (shown.list != nullptr) MoveWindow(shown.list, 0, top, width, height > top ? height - top : 0, TRUE);
}

}  // namespace

void openTableWindow(HWND graphWindow, const DrawnGraph& drawn, const GraphSelection& selection) {
    graph = graphOfDrawing(drawn);
    curves.clear();
    if (drawn.mapped) {
        const int count = static_cast<int>(graph.curves.size());
        if (selection.active && selection.curve >= 0 && selection.curve < count) curves.push_back(selection.curve);
        else
            for (int c = 0; c < count; ++c) curves.push_back(c);
    }
    if (shown.window == nullptr || !IsWindow(shown.window)) {
        CreateWindowExA(0, tableWindowClass, tableWindowCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 560, 460, graphWindow, nullptr, programInstance(), nullptr);
    }
    if (shown.window == nullptr) return;
    TableFieldTexts texts = drawn.mapped ? tableFieldsForRange(graph.range) : TableFieldTexts{};
    SetWindowTextA(shown.fields[0], texts.from.c_str());
    SetWindowTextA(shown.fields[1], texts.to.c_str());
    SetWindowTextA(shown.fields[2], texts.step.c_str());
    prepareList();
    showCurveLabel();
    showTable();
}

HWND tableWindowHandle() { return shown.window; }

HWND tableFieldHandle(TableField field) { return shown.fields[static_cast<int>(field)]; }

HWND tableListHandle() { return shown.list; }

LRESULT CALLBACK TableWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        shown = TableWindow{};
        shown.window = window;
        const char* labels[3] = {tableFromLabel, tableToLabel, tableStepLabel};
        for (int i = 0; i < 3; ++i) {
            shown.fieldLabels[i] = child(window, "STATIC", labels[i], 0);
            shown.fields[i] = child(window, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        }
        // Enter in a field makes the table, as Show does.
        shown.showButton = child(window, buttonControlClass, tableShowButtonText, WS_BORDER | BS_DEFPUSHBUTTON, ID_TABLE_SHOW);
        shown.copyButton = child(window, buttonControlClass, pointsCopyButtonText, WS_BORDER, ID_TABLE_COPY);
        shown.saveButton = child(window, buttonControlClass, pointsSaveButtonText, WS_BORDER, ID_TABLE_SAVE);
        shown.curveLabel = child(window, "STATIC", "", 0);
        return 0;
    }
    case WM_SIZE:
        if (window == shown.window) layOutControls(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND:
        if (window != shown.window || HIWORD(wParam) != 0) return 0;
        if (LOWORD(wParam) == ID_TABLE_SHOW) showTable();
        else if (LOWORD(wParam) == ID_TABLE_COPY) CopyTextToClipboard(valuesCsv(graph, rows, shown.named).c_str());
        else if (LOWORD(wParam) == ID_TABLE_SAVE)
            saveCsvAs(window, valuesCsv(graph, rows, shown.named), lastPath, saveTableDialogTitle, saveTableErrorTitle);
        return 0;
    case WM_NOTIFY:
        if (window == shown.window && isCopyKey(shown.list, lParam))
            CopyTextToClipboard(valuesCsv(graph, chosenRows(shown.list, rows), shown.named).c_str());
        return 0;
    case WM_DESTROY:
        if (window == shown.window) shown = TableWindow{};
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
