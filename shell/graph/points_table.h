// The points of interest of every curve of a drawing as rows of a table: curve, kind, x, y;
// sorted by any column, as cells for the window and as CSV for the clipboard and files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plot/drawn_graph.h"

struct PointRow {
    std::string curve;
    int curveIndex = 0;  // the curve's place in the graph, the order it is drawn in
    std::string kind;    // "root", "minimum", "maximum", "intersection with NAME"
    double x = 0;
    double y = 0;
    int listed = 0;      // its place in pointRowsOfDrawing: the order of ties
};

// Each curve's roots, minima and maxima in increasing x, then the intersections, over the
// drawing's x range.
std::vector<PointRow> pointRowsOfDrawing(const DrawnGraph& drawn);

enum class PointColumn { Curve, Kind, X, Y };

// Sorts by one column, ascending or descending; rows that tie keep the order they were listed
// in. Curves go in the graph's order (that of the legend, so a sweep goes by k), kinds in
// alphabetical order, x and y by value.
void sortPointRows(std::vector<PointRow>& rows, PointColumn column, bool descending);

// The row's cells as the window shows them: the numbers in "%.15G" form.
std::array<std::string, 4> pointCells(const PointRow& row);

// "curve,kind,x,y" and a line a row, texts quoted where they hold a comma or a quote, numbers
// with every digit that tells the doubles apart; lines end in CR LF.
std::string pointsCsv(const std::vector<PointRow>& rows);
