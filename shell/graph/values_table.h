// The Table of Values as text: its From, To and Step fields read and checked, their first
// values for a view, the rows' cells as the window shows them, and their CSV.
#pragma once

#include <string>
#include <vector>

#include "analysis/value_table.h"

// Reads the three field texts (a number each, blanks around it allowed, in the C locale) and
// plans the rows for that many curves. Empty when they make a table, else the message that
// says what is wrong with them.
std::string readTableSteps(const char* from, const char* to, const char* step, int curves, TableSteps& steps);

// The fields' first texts: the range in 10 steps.
struct TableFieldTexts {
    std::string from, to, step;
};
TableFieldTexts tableFieldsForRange(const AnalysisRange& range);

// The cells of each row: x, y and slope ("undefined" where there is none), after the curve's
// name when the table has several curves. x and y in "%.15G" form, the slope (good to about
// ten digits) in "%.10G".
std::vector<std::vector<std::string>> valueCells(const AnalysisGraph& graph, const std::vector<ValueRow>& rows, bool named);

// "x,y,slope" (or "curve,x,y,slope") and a line a row, x and y with every digit that tells
// the doubles apart, the slope as shown; lines end in CR LF.
std::string valuesCsv(const AnalysisGraph& graph, const std::vector<ValueRow>& rows, bool named);
