#include "shell/graph/graph_analysis_menu.h"

#include "document/command_ids.h"
#include "shell/graph/fit_window.h"
#include "shell/graph/graph_analysis_marks.h"
#include "shell/graph/graph_view.h"
#include "shell/graph/points_window.h"
#include "shell/graph/values_window.h"
#include "shell/shell_texts.h"

HMENU buildGraphAnalysisMenu() {
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, ID_POINTS_OF_INTEREST, pointsOfInterestMenuText);
    AppendMenuA(popup, MF_STRING, ID_TABLE_OF_VALUES, tableOfValuesMenuText);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_DERIVATIVE_CURVES, derivativeCurvesMenuText);
    AppendMenuA(popup, MF_STRING, ID_INTEGRAL_CURVES, integralCurvesMenuText);
    AppendMenuA(popup, MF_STRING, ID_TANGENT_AT_POINTER, tangentAtPointerMenuText);
    AppendMenuA(popup, MF_STRING, ID_AREA_UNDER_CURVE, areaUnderCurveMenuText);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_FIT_COMPARISON, fitComparisonMenuText);
    return popup;
}

HMENU graphAnalysisMenu() {
    static HMENU menu = buildGraphAnalysisMenu();
    return menu;
}

void markGraphAnalysisMenu(HMENU menu) {
    const AnalysisToggles& toggles = analysisToggles();
    auto mark = [menu](int id, bool on) { CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
    mark(ID_DERIVATIVE_CURVES, toggles.derivatives);
    mark(ID_INTEGRAL_CURVES, toggles.integrals);
    mark(ID_TANGENT_AT_POINTER, toggles.tangent);
    mark(ID_AREA_UNDER_CURVE, toggles.area);
}

bool graphAnalysisCommand(HWND window, int id) {
    AnalysisToggles& toggles = analysisToggles();
    switch (id) {
    case ID_POINTS_OF_INTEREST:
        if (GraphView* view = graphViewOf(window)) openPointsWindow(window, view->drawn);
        return true;
    case ID_TABLE_OF_VALUES:
        if (GraphView* view = graphViewOf(window)) openTableWindow(window, view->drawn, view->selection);
        return true;
    case ID_FIT_COMPARISON:
        openFitWindow(window);
        return true;
    case ID_DERIVATIVE_CURVES: toggles.derivatives = !toggles.derivatives; break;
    case ID_INTEGRAL_CURVES: toggles.integrals = !toggles.integrals; break;
    case ID_TANGENT_AT_POINTER: toggles.tangent = !toggles.tangent; break;
    case ID_AREA_UNDER_CURVE: toggles.area = !toggles.area; break;
    default: return false;
    }
    // A toggle changes what is drawn on the graph: it is drawn again, and so is its readout.
    InvalidateRect(window, nullptr, TRUE);
    return true;
}
