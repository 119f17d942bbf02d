// The Table of Values window: From, To and Step fields, and a table of x, the value and the
// slope of the graph window's selected curve (without a selection, of every function curve in
// view, one after the other), with Copy (CSV on the clipboard) and Save As (a .csv file).
// One at a time; opening it again takes the graph window's latest drawing and selection, and
// the view's X range in 10 steps.
#pragma once

#include "platform/win32.h"
#include "plot/drawn_graph.h"
#include "shell/graph/graph_selection.h"

void openTableWindow(HWND graphWindow, const DrawnGraph& drawn, const GraphSelection& selection);

// The open Table of Values window, or nullptr; its fields and its table (a list view).
HWND tableWindowHandle();
enum class TableField { From, To, Step };
HWND tableFieldHandle(TableField field);
HWND tableListHandle();

LRESULT CALLBACK TableWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
