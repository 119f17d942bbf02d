// A path of device points that may run anywhere in the plane, drawn cut at the frame: each
// stretch inside the frame becomes a line that ends at the edge where the path leaves and
// starts again where it comes back. Parametric and polar curves go to the device this way.
#pragma once

#include <vector>

#include "platform/win32.h"
#include "plot/plot_layout.h"

// A device position (column, row) between the pixels; a NaN column breaks the path there.
struct PathPoint {
    double column = 0;
    double row = 0;
};

inline bool isBreak(const PathPoint& point) { return point.column != point.column; }
PathPoint pathBreak();

// The segments of the path clipped to the frame, as lines of device points (in sixteenths of
// a pixel with `fine`); a line has at least two points.
std::vector<std::vector<POINT>> clipPathToFrame(const PlotLayout& layout, const std::vector<PathPoint>& path, bool fine);

// Draws the clipped lines with the selected pen (PolylineFine with `fine`).
void drawPathInFrame(HDC hdc, const PlotLayout& layout, const std::vector<PathPoint>& path, bool fine);
