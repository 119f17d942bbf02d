// Drawing one complete graph from the current settings onto a device context.
#pragma once

#include "document/view_options.h"
#include "platform/win32.h"
#include "plot/drawn_graph.h"

// What drawGraph returns.
constexpr int drawingComplete = 0;         // drawn, or ended after a message of its own
constexpr int drawingEvaluationError = 1;  // a sample left errorReported set; the drawing ended there
constexpr int drawingStopped = 2;          // the open drawing watch asked it to stop (drawing_watch.h)

// Reads every setting afresh and draws the whole graph over width x height device units; with
// printing the frame and curves are two units wide. Returns one of the results above; a drawing
// that ended early keeps what it drew before. The device context gets back the pen and font it
// had on entry, and every pen and font created is released, on every return.
int drawGraph(HDC hdc, int width, int height, bool printing);

// The same, handing back in drawn what the drawing used (mapped stays false when it stopped
// before both axes were drawn), for the window that shows it.
int drawGraph(HDC hdc, int width, int height, bool printing, DrawnGraph* drawn);

// The same in the user's view options (the ones above draw the classic look): curve colours,
// smooth lines, the curves' width (doubled on paper) and a light grid.
int drawGraph(HDC hdc, int width, int height, bool printing, const ViewOptions& view, DrawnGraph* drawn);

// "X Range Error" messages shown since the last Plot; the message shows only while it is 0.
extern int rangeWarningShown;
