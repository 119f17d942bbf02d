#include "shell/graph/graph_analysis_menu.h"

#include "document/command_ids.h"
#include "shell/graph/graph_view.h"
#include "shell/graph/points_window.h"
#include "shell/graph/values_window.h"
#include "shell/shell_texts.h"

HMENU graphAnalysisMenu() {
    static HMENU menu = [] {
        HMENU popup = CreatePopupMenu();
        AppendMenuA(popup, MF_STRING, ID_POINTS_OF_INTEREST, pointsOfInterestMenuText);
        AppendMenuA(popup, MF_STRING, ID_TABLE_OF_VALUES, tableOfValuesMenuText);
        return popup;
    }();
    return menu;
}

bool graphAnalysisCommand(HWND window, int id) {
    if (id == ID_POINTS_OF_INTEREST) {
        if (GraphView* view = graphViewOf(window)) openPointsWindow(window, view->drawn);
        return true;
    }
    if (id == ID_TABLE_OF_VALUES) {
        if (GraphView* view = graphViewOf(window)) openTableWindow(window, view->drawn, view->selection);
        return true;
    }
    return false;
}
