// The range fields of the main window as a zoom sees them: read, written as an ordinary edit
// (each change raises EN_CHANGE, so Plot is enabled and the time stamp taken), and stepped
// back through the graph window's history.
#pragma once

#include "platform/win32.h"
#include "plot/zoom.h"
#include "shell/graph/graph_view.h"

// The four range texts as the fields hold them now.
RangeTexts currentRangeTexts();

// Writes new ranges (only the fields whose text changes; Y only when it has Y), keeps the
// ranges they replace in the history, and has the graph window repaint. False when nothing
// changed.
bool applyRanges(HWND graphWindow, GraphView& view, const RangeTexts& ranges);

// Writes ranges without touching the history.
bool writeRanges(HWND graphWindow, const RangeTexts& ranges);

// Zoom Back: the ranges before the latest zoom or pan. Zoom Reset: those the window started
// with (itself a zoom that Zoom Back undoes).
void zoomBack(HWND graphWindow, GraphView& view);
void zoomReset(HWND graphWindow, GraphView& view);
// Zoom to Nice Limits: the drawn ranges rounded outward to round label steps (a zoom step).
void zoomToNiceLimits(HWND graphWindow, GraphView& view);
