#include "shell/graph/graph_view_menu.h"

#include "document/command_ids.h"
#include "shell/graph/sliders_window.h"
#include "shell/graph/view_choice.h"
#include "shell/shell_texts.h"

HMENU buildGraphViewMenu() {
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, ID_VIEW_CURVE_COLOURS, curveColoursMenuText);
    AppendMenuA(popup, MF_STRING, ID_VIEW_SMOOTH_LINES, smoothLinesMenuText);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_VIEW_LINE_WIDTH_1, lineWidth1MenuText);
    AppendMenuA(popup, MF_STRING, ID_VIEW_LINE_WIDTH_2, lineWidth2MenuText);
    AppendMenuA(popup, MF_STRING, ID_VIEW_LINE_WIDTH_3, lineWidth3MenuText);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_VIEW_LIGHT_GRID, lightGridMenuText);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_VIEW_EXACT_CURVES, exactCurvesMenuText);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_PARAMETER_SLIDERS, parameterSlidersMenuText);
    return popup;
}

HMENU graphViewMenu() {
    static HMENU menu = buildGraphViewMenu();
    return menu;
}

void markGraphViewMenu(HMENU menu) {
    const ViewOptions& view = currentViewOptions();
    auto mark = [menu](int id, bool on) { CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
    mark(ID_VIEW_CURVE_COLOURS, view.curveColours);
    mark(ID_VIEW_SMOOTH_LINES, view.smoothLines);
    mark(ID_VIEW_LIGHT_GRID, view.lightGrid);
    mark(ID_VIEW_EXACT_CURVES, view.exactCurves);
    CheckMenuRadioItem(menu, ID_VIEW_LINE_WIDTH_1, ID_VIEW_LINE_WIDTH_3, ID_VIEW_LINE_WIDTH_1 + view.curveWidth - 1,
                       MF_BYCOMMAND);
}

bool graphViewCommand(HWND window, int id) {
    if (id == ID_PARAMETER_SLIDERS) {
        openSlidersWindow();
        return true;
    }
    ViewOptions view = currentViewOptions();
    switch (id) {
    case ID_VIEW_CURVE_COLOURS: view.curveColours = !view.curveColours; break;
    case ID_VIEW_SMOOTH_LINES: view.smoothLines = !view.smoothLines; break;
    case ID_VIEW_LIGHT_GRID: view.lightGrid = !view.lightGrid; break;
    case ID_VIEW_EXACT_CURVES: view.exactCurves = !view.exactCurves; break;
    case ID_VIEW_LINE_WIDTH_1:
    case ID_VIEW_LINE_WIDTH_2:
    case ID_VIEW_LINE_WIDTH_3: view.curveWidth = id - ID_VIEW_LINE_WIDTH_1 + 1; break;
    default: return false;
    }
    changeViewOptions(view);
    InvalidateRect(window, nullptr, TRUE);
    return true;
}
