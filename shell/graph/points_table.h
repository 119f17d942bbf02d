// The points of interest of every curve of a drawing as rows of a table: curve, kind, x, y;
// as aligned text for the window, and as CSV for the clipboard and files.
#pragma once

#include <string>
#include <vector>

#include "plot/drawn_graph.h"

struct PointRow {
    std::string curve;
    std::string kind;  // "root", "minimum", "maximum", "intersection with NAME"
    double x = 0;
    double y = 0;
};

// Each curve's roots, minima and maxima in increasing x, then the intersections, over the
// drawing's x range.
std::vector<PointRow> pointRowsOfDrawing(const DrawnGraph& drawn);

// Columns aligned for a fixed-pitch font, the numbers in "%.15G" form, one row a line.
std::string pointsTableText(const std::vector<PointRow>& rows);

// "curve,kind,x,y" and a line a row, texts quoted where they hold a comma or a quote, numbers
// with every digit that tells the doubles apart; lines end in CR LF.
std::string pointsCsv(const std::vector<PointRow>& rows);
