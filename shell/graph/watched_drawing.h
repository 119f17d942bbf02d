// A drawing of the graph (on the graph window, or on paper) that shows its progress over the
// graph window once it has run a quarter of a second, keeps the program answering meanwhile,
// and stops when Escape is pressed in that window or its close box is clicked.
#pragma once

#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/drawn_graph.h"

// A drawing under way shows its progress once it has run this long.
constexpr DWORD drawingProgressDelayMs = 250;

// drawGraph, watched: progress shown over window, which takes the stop keys meanwhile. The
// window may be the one being painted. Returns what drawGraph returns (drawingStopped once
// stopped); *percentDone, when given, the share drawn.
int drawGraphWatched(HWND window, HDC dc, int width, int height, bool printing, const ViewOptions& view,
                     DrawnGraph* drawn, int* percentDone = nullptr);

// Whether a watched drawing shows its progress over window now: its procedure then takes only
// the keys and the close box that stop it.
bool drawingUnderway(HWND window);
// Stops the drawings under way over window at their next checkpoint; thenClose: the window
// closes once they have returned.
void stopDrawing(HWND window, bool thenClose);
// A paint of window that came while a drawing over it (a print) shows its progress: it is put
// off, and the window is painted once that drawing has returned.
void putOffPaint(HWND window);
// After drawGraphWatched: whether the close box was clicked while it drew.
bool closeAskedWhileDrawing(HWND window);

// A newer value for what window shows (a slider moved): a drawing under way over it is given up
// at its next checkpoint, without the note of a stopped drawing, and the window is painted anew
// once it has returned; with none under way the window is repainted. Never more than one
// repaint waits, however often the value moves.
void redrawForNewerValue(HWND window);
// Whether the latest drawing over window that returned was given up for a newer value.
bool drawingGaveWay(HWND window);

// Whether any watched drawing shows its progress now (over any window).
bool anyDrawingUnderway();
// Stops every drawing under way on the screen (a print goes on).
void stopScreenDrawings();
// A command that came while a drawing was under way: it is posted to target once the
// outermost drawing has returned, in the order they came.
void postAfterDrawing(HWND target, UINT message, WPARAM wParam, LPARAM lParam);
