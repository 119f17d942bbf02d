// A drawing of 1000 x 800 with a margin of 100, as the readout and zoom tests read it: the
// frame's inside is 800 x 600, from column 100 to 900 and from row 100 (top) to 700 (bottom).
#pragma once

#include "plot/drawn_graph.h"
#include "plot/plot_layout.h"

inline DrawnGraph drawing(AxisScale x, AxisScale y, bool yAutoScale = false) {
    DrawnGraph drawn;
    drawn.layout.width = 1000;
    drawn.layout.height = 800;
    drawn.layout.margin = 100;
    drawn.layout.plotWidth = 800;
    drawn.layout.plotHeight = 600;
    drawn.xScale = x;
    drawn.yScale = y;
    drawn.yAutoScale = yAutoScale;
    drawn.mapped = curvesCanBeMapped(drawn.layout, x, y);
    return drawn;
}

inline const AxisScale linear{-10, 10, false, 0};
