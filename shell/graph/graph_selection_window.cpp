// Selecting a curve in the graph window: a click on it marks its points of interest, a click
// on a mark copies its "x, y" (the readout says "Copied" for a moment), and Escape or a click
// on empty space ends the selection.
#include "shell/graph/graph_view.h"
#include "shell/graph/view_choice.h"

namespace {
constexpr UINT copiedNoteMilliseconds = 1500;
}  // namespace

void clickOnGraph(HWND window, GraphView& view, POINT at) {
    GraphSelection& selection = view.selection;
    if (selection.active) {
        int mark = markNear(view.drawn, selection, at);
        if (mark >= 0) {
            CopyTextToClipboard(markClipboardText(selection.points[static_cast<size_t>(mark)]).c_str());
            // Nothing else shows that the clipboard changed. A second copy starts the moment again.
            view.copiedShown = true;
            SetTimer(window, copiedNoteTimer, copiedNoteMilliseconds, nullptr);
            refreshGraphOverlay(window, view);
            return;
        }
    }
    int curve = curveNear(view.drawn, at);
    if (curve >= 0) selectCurve(view.drawn, curve, selection, currentViewOptions().curveColours);
    else selection = GraphSelection{};
    refreshGraphOverlay(window, view);
}

bool endGraphSelection(HWND window, GraphView& view) {
    if (!view.selection.active) return false;
    view.selection = GraphSelection{};
    refreshGraphOverlay(window, view);
    return true;
}

void endCopiedNote(HWND window, GraphView& view) {
    KillTimer(window, copiedNoteTimer);
    if (!view.copiedShown) return;
    view.copiedShown = false;
    refreshGraphOverlay(window, view);
}
