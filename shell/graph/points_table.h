// The points of interest of every curve of a drawing as rows of a table: curve, kind, x, y;
// sorted by any column, as cells for the window and as CSV for the clipboard and files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plot/drawn_graph.h"

// What a row's x stands for: a point (with its y), a range x to "to" where the search could
// not decide (no y), or the whole range (two curves that coincide, no y).
enum class PointExtent { Point, Range, Everywhere };

struct PointRow {
    std::string curve;
    int curveIndex = 0;  // the curve's place in the graph, the order it is drawn in
    // "root", "minimum", "maximum", "undecided", "intersection with NAME",
    // "undecided intersection with NAME", "coincide with NAME"
    std::string kind;
    double x = 0;
    double y = 0;
    int listed = 0;      // its place in pointRowsOfDrawing: the order of ties
    double to = 0;       // the range's right end, for PointExtent::Range
    PointExtent extent = PointExtent::Point;
};

// Each curve's roots, minima, maxima and undecided ranges in increasing x, then the
// intersections, then the pairs that coincide or have undecided ranges, over the drawing's x
// range.
std::vector<PointRow> pointRowsOfDrawing(const DrawnGraph& drawn);

// What the window says above the list: how many points, and how many undecided ranges and
// coinciding pairs beside them ("5 points, 1 undecided range").
std::string pointCountText(const std::vector<PointRow>& rows);

enum class PointColumn { Curve, Kind, X, Y };

// Sorts by one column, ascending or descending; rows that tie keep the order they were listed
// in. Curves go in the graph's order (that of the legend, so a sweep goes by k), kinds in
// alphabetical order, x and y by value (a range by its left end; rows without a y after the
// others in ascending order).
void sortPointRows(std::vector<PointRow>& rows, PointColumn column, bool descending);

// The row's cells as the window shows them: the numbers in "%.15G" form, a range as "A to B",
// the whole range as "all", no y as an empty cell.
std::array<std::string, 4> pointCells(const PointRow& row);

// "curve,kind,x,y" and a line a row, texts quoted where they hold a comma or a quote, numbers
// with every digit that tells the doubles apart; lines end in CR LF.
std::string pointsCsv(const std::vector<PointRow>& rows);
