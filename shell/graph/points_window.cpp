#include "shell/graph/points_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "document/command_ids.h"
#include "document/file_texts.h"
#include "shell/class_names.h"
#include "shell/graph/points_table.h"
#include "shell/main/main_window.h"
#include "shell/shell_texts.h"

namespace {

constexpr int buttonWidth = 90, buttonHeight = 25, gap = 4;
constexpr DWORD pathCapacity = 512;
constexpr char csvFilter[] = "CSV File (*.csv)\0*.csv\0";

HWND pointsWindow = nullptr;
HWND tableControl = nullptr;
HWND copyButton = nullptr;
HWND saveButton = nullptr;
std::vector<PointRow> rows;
char lastPath[pathCapacity] = "Points.csv";

void showRows() {
    if (tableControl == nullptr) return;
    SetWindowTextA(tableControl, rows.empty() ? noPointsText : pointsTableText(rows).c_str());
}

void saveAs(HWND window) {
    char path[pathCapacity];
    std::snprintf(path, sizeof path, "%s", lastPath);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.lpstrFilter = csvFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = pathCapacity;
    dialog.lpstrTitle = savePointsDialogTitle;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "csv";
    if (!GetSaveFileNameA(&dialog)) return;
    std::snprintf(lastPath, sizeof lastPath, "%s", path);
    const std::string csv = pointsCsv(rows);
    if (!WriteWholeFileA(path, csv.data(), csv.size())) {
        char text[pathCapacity + 128];
        std::snprintf(text, sizeof text, "%s%s%s", cannotSavePrefix, path, cannotSaveSuffix);
        MessageBoxA(window, text, savePointsErrorTitle, MB_OK);
    }
}

void layOutControls(HWND window, int width, int height) {
    if (copyButton != nullptr) MoveWindow(copyButton, gap, gap, buttonWidth, buttonHeight, TRUE);
    if (saveButton != nullptr) MoveWindow(saveButton, 2 * gap + buttonWidth, gap, buttonWidth, buttonHeight, TRUE);
    const int top = 2 * gap + buttonHeight;
    if (tableControl != nullptr) MoveWindow(tableControl, 0, top, width, height > top ? height - top : 0, TRUE);
}

HWND button(HWND window, const char* text, int id) {
    return CreateWindowExA(0, buttonControlClass, text, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, buttonWidth,
                           buttonHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(),
                           nullptr);
}

}  // namespace

void openPointsWindow(HWND graphWindow, const DrawnGraph& drawn) {
    rows = pointRowsOfDrawing(drawn);
    if (pointsWindow == nullptr || !IsWindow(pointsWindow)) {
        pointsWindow = CreateWindowExA(0, pointsWindowClass, pointsWindowCaption, WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                       CW_USEDEFAULT, CW_USEDEFAULT, 640, 420, graphWindow, nullptr, programInstance(),
                                       nullptr);
    }
    showRows();
}

HWND pointsWindowHandle() { return pointsWindow; }

LRESULT CALLBACK PointsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        copyButton = button(window, pointsCopyButtonText, ID_POINTS_COPY);
        saveButton = button(window, pointsSaveButtonText, ID_POINTS_SAVE);
        tableControl = CreateWindowExA(0, "EDIT", "",
                                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY,
                                       0, 0, 0, 0, window, nullptr, programInstance(), nullptr);
        SendMessageA(tableControl, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), TRUE);
        return 0;
    case WM_SIZE:
        layOutControls(window, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && LOWORD(wParam) == ID_POINTS_COPY) CopyTextToClipboard(pointsCsv(rows).c_str());
        else if (HIWORD(wParam) == 0 && LOWORD(wParam) == ID_POINTS_SAVE) saveAs(window);
        return 0;
    case WM_DESTROY:
        if (pointsWindow == window) {
            pointsWindow = nullptr;
            tableControl = copyButton = saveButton = nullptr;
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
