// A line through values that may leave the frame: it is drawn inside the frame only, ending at
// the edge where it leaves and starting again where it comes back, and it pauses where the
// values are undefined. So a derived curve shows no run along the frame's edge, and no stroke
// between a value far above the frame and one far below it (a pole between two samples).
#pragma once

#include <vector>

#include "platform/win32.h"
#include "plot/plot_layout.h"

class ClippedLine {
public:
    // With finePoints the line goes to the device in sixteenths of a pixel (PolylineFine).
    // With crossing, a segment between a point above the frame and one below it is drawn
    // across it (a straight line, such as a tangent); else such a segment is left out.
    // What is gathered and not finished when it goes is not drawn: a stopped drawing leaves
    // out the line it was filling, as it does a curve.
    ClippedLine(HDC hdc, const PlotLayout& layout, const AxisScale& yScale, bool finePoints, bool crossing = false);
    ClippedLine(const ClippedLine&) = delete;
    ClippedLine& operator=(const ClippedLine&) = delete;

    // The next point: a device column and a value (NaN: undefined, the line pauses).
    void add(double column, double y);
    // Draws what is gathered; the next point starts a new line. Runs that leave the frame are
    // drawn as they end.
    void finish();

private:
    void put(double column, double row);

    HDC hdc_;
    const PlotLayout& layout_;
    const AxisScale& yScale_;
    bool fine_;
    bool crossing_;
    double bottom_, top_;  // axis units at the frame's bottom and top edges
    bool usable_;          // the frame has an inside and the Y axis a range
    bool havePrevious_ = false;
    double previousColumn_ = 0, previousUnits_ = 0;
    std::vector<POINT> points_;
};
