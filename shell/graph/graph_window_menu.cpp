// The graph window's context menu and keys: Zoom Back (also Backspace), Zoom Reset, Zoom to Nice
// Limits, Save Image As... (also Ctrl+S), Copy Image (also Ctrl+C), the View and Analysis
// submenus (Points of Interest also Ctrl+I, Table of Values also Ctrl+T, keys of the whole
// program that reach this window through the main window); Escape ends a drag without its zoom.
// The window's menu bar holds the same items, under Graph (with Print Graph), View and
// Analysis, for those who never look for a right-click menu.
#include "document/command_ids.h"
#include "shell/graph/graph_analysis_menu.h"
#include "shell/graph/graph_export.h"
#include "shell/graph/graph_ranges.h"
#include "shell/graph/graph_view_menu.h"
#include "shell/graph/graph_view.h"
#include "shell/graph/sliders_window.h"
#include "shell/shell_texts.h"

namespace {
// The zoom and image items that open both the context menu and the menu bar's Graph menu, with
// a separator after them.
void appendZoomAndImageItems(HMENU menu) {
    AppendMenuA(menu, MF_STRING, ID_ZOOM_BACK, zoomBackMenuText);
    AppendMenuA(menu, MF_STRING, ID_ZOOM_RESET, zoomResetMenuText);
    AppendMenuA(menu, MF_STRING, ID_ZOOM_NICE, zoomNiceMenuText);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_SAVE_IMAGE, saveImageMenuText);
    AppendMenuA(menu, MF_STRING, ID_COPY_IMAGE, copyImageMenuText);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
}

// One menu serves every graph window; popup menus live as long as the program.
HMENU contextMenu() {
    static HMENU menu = [] {
        HMENU popup = CreatePopupMenu();
        appendZoomAndImageItems(popup);
        AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(graphViewMenu()), viewMenuText);
        AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(graphAnalysisMenu()), analysisMenuText);
        return popup;
    }();
    return menu;
}

bool controlHeld() { return GetKeyState(VK_CONTROL) < 0; }
}  // namespace

HMENU buildGraphMenuBar() {
    HMENU graph = CreatePopupMenu();
    appendZoomAndImageItems(graph);
    AppendMenuA(graph, MF_STRING, ID_PRINT_GRAPH, printGraphButtonText);
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(graph), graphMenuBarText);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(buildGraphViewMenu()), viewMenuBarText);
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(buildGraphAnalysisMenu()), analysisMenuBarText);
    return bar;
}

void markGraphMenu(HMENU menu) {
    markGraphViewMenu(menu);
    markGraphAnalysisMenu(menu);
}

void showGraphContextMenu(HWND window, LPARAM screenPosition) {
    POINT at{GET_X_LPARAM(screenPosition), GET_Y_LPARAM(screenPosition)};
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the middle of the window
        RECT client = {};
        GetClientRect(window, &client);
        at = POINT{client.right / 2, client.bottom / 2};
        ClientToScreen(window, &at);
    }
    markGraphViewMenu();
    markGraphAnalysisMenu();
    int id = TrackPopupMenu(contextMenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    if (id != 0 && IsWindow(window)) graphWindowCommand(window, id);
}

void graphWindowKey(HWND window, WPARAM key) {
    GraphView* view = graphViewOf(window);
    if (key == VK_ESCAPE && sliderAnimationRunning()) stopSliderAnimation();
    else if (key == VK_ESCAPE && view != nullptr) {
        if (!cancelGraphDrag(window, *view)) endGraphSelection(window, *view);
    }
    else if (key == VK_BACK) graphWindowCommand(window, ID_ZOOM_BACK);
    else if (key == 'S' && controlHeld()) graphWindowCommand(window, ID_SAVE_IMAGE);
    else if (key == 'C' && controlHeld()) graphWindowCommand(window, ID_COPY_IMAGE);
}

bool graphWindowCommand(HWND window, int id) {
    GraphView* view = graphViewOf(window);
    switch (id) {
    case ID_ZOOM_BACK:
        if (view != nullptr) zoomBack(window, *view);
        return true;
    case ID_ZOOM_RESET:
        if (view != nullptr) zoomReset(window, *view);
        return true;
    case ID_ZOOM_NICE:
        if (view != nullptr) zoomToNiceLimits(window, *view);
        return true;
    case ID_SAVE_IMAGE:
        saveGraphImageAs(window);
        return true;
    case ID_COPY_IMAGE:
        copyGraphImage(window);
        return true;
    default:
        return graphViewCommand(window, id) || graphAnalysisCommand(window, id);
    }
}
