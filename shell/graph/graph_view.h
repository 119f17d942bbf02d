// What a graph window keeps between messages for reading and zooming: the mapping of its latest
// drawing, its zoom history and the ranges it started with, and the drag under way. It belongs
// to the window and ends with it.
#pragma once

#include <string>

#include "document/view_options.h"
#include "platform/win32.h"
#include "plot/drawn_graph.h"
#include "plot/zoom_history.h"
#include "shell/graph/graph_analysis_marks.h"
#include "shell/graph/graph_selection.h"

enum class GraphDrag { None, Band, Pan, Area };  // Area: a Ctrl+drag on the selected curve

struct GraphView {
    DrawnGraph drawn;  // the latest drawing on the window
    ZoomHistory history;
    RangeTexts startRanges;  // Zoom Reset goes back to these

    GraphDrag drag = GraphDrag::None;
    POINT dragStart{0, 0};
    POINT dragNow{0, 0};
    DrawnGraph dragDrawn;   // a pan moves the ranges of the drawing it started on
    RangeTexts dragBefore;  // the ranges a pan replaces, pushed once it has moved
    bool panMoved = false;

    bool pointerInside = false;  // over the client area, at pointer
    POINT pointer{0, 0};
    bool leaveTracked = false;
    int wheelRemainder = 0;  // wheel turns of less than a notch, kept until they add up
    // The point of the graph that wheel steps at one pointer position hold under it: measured
    // afresh at each step, their misses of up to half a pixel would add up.
    struct WheelAnchor {
        POINT at{0, 0};
        double x = 0, y = 0;
        RangeTexts ranges;  // the ranges the last of those steps wrote
    } wheelAnchor;
    bool zoomStopped = false;  // the last zoom in was not taken: the readout says why
    bool copiedShown = false;  // a mark's "x, y" was just copied: the readout says so
    int stoppedAtPercent = -1;  // the latest drawing was stopped this far (-1: it was not)

    GraphSelection selection;  // the curve clicked on, and its marks
    GraphAnalysisMarks marks;  // the tangent and the shaded area drawn on the graph

    // The window's picture before its tangent was drawn, kept so that a tangent that follows
    // the pointer is drawn over it instead of drawing the whole graph again; with what it was
    // drawn from (the settings' texts and switches, the size, the options but the tangent).
    bool pictureKept = false;
    std::string keptInputs;
    ViewOptions keptView;
};

GraphView* graphViewOf(HWND window);
GraphView& openGraphView(HWND window);
void closeGraphView(HWND window);

// graph_window_mouse.cpp: the mouse messages; true when the message was one of them.
bool graphMouseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Escape in the middle of a drag: a rubber band goes without zooming, a pan puts the ranges
// back. False when no drag is under way.
bool cancelGraphDrag(HWND window, GraphView& view);

// graph_window_menu.cpp: the context menu at a screen position, the keys, and the commands of
// the menu; graphWindowCommand is false for an ID it does not know.
void showGraphContextMenu(HWND window, LPARAM screenPosition);
void graphWindowKey(HWND window, WPARAM key);
bool graphWindowCommand(HWND window, int id);
// The menu bar of a new graph window (the window destroys it), and the check marks of one of
// its menus as it opens.
HMENU buildGraphMenuBar();
void markGraphMenu(HMENU menu);

// graph_selection_window.cpp: a click that is no drag selects the curve under it (or copies
// the mark under it); Escape or a click on empty space ends the selection.
void clickOnGraph(HWND window, GraphView& view, POINT at);
bool endGraphSelection(HWND window, GraphView& view);
// The timer (WM_TIMER with this ID) that ends the readout's "Copied" after a moment.
constexpr UINT_PTR copiedNoteTimer = 1;
void endCopiedNote(HWND window, GraphView& view);

// graph_overlay.cpp: shows the readout at the pointer and the rubber band over the drawing.
void refreshGraphOverlay(HWND window, GraphView& view);
