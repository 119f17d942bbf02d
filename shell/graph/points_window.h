// The Points of Interest window: a table of every root, minimum, maximum and intersection of
// the curves in a graph window's view, as listed (each curve's points, then the
// intersections) or sorted by the column whose header was clicked (again: the other way), with Copy (CSV on the clipboard) and Save As (a .csv file), both in the
// order shown. One at a time; opening it again fills it from the graph window's latest drawing.
#pragma once

#include "platform/win32.h"
#include "plot/drawn_graph.h"

void openPointsWindow(HWND graphWindow, const DrawnGraph& drawn);

// The open Points of Interest window, or nullptr.
HWND pointsWindowHandle();
// Its table (a list view), or nullptr.
HWND pointsListHandle();

LRESULT CALLBACK PointsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
