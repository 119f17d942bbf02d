#include "shell/graph/values_table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/graph/table_texts.h"
#include "shell/shell_texts.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole field as one finite number; from_chars reads it the same way in every locale.
bool readNumber(const char* text, double& value) {
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (begin < end && isBlank(*begin)) ++begin;
    while (end > begin && isBlank(end[-1])) --end;
    if (begin < end && *begin == '+') ++begin;  // from_chars takes no plus sign
    auto [stop, problem] = std::from_chars(begin, end, value);
    return begin < end && problem == std::errc() && stop == end && std::isfinite(value);
}

std::string notANumber(const char* field) {
    char text[160];
    std::snprintf(text, sizeof text, tableNotNumberFormat, field);
    return text;
}

std::string tenDigits(double value) {
    char text[40];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 10).ptr;
    std::string out(text, end);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::vector<std::string> cellsOf(const AnalysisGraph& graph, const ValueRow& row, bool named, bool shortest) {
    std::vector<std::string> cells;
    if (named) cells.push_back(graph.curves[static_cast<size_t>(row.curve)].name);
    cells.push_back(shortest ? shortestDigits(row.x) : fifteenDigits(row.x));
    cells.push_back(!row.defined ? tableUndefinedText : shortest ? shortestDigits(row.y) : fifteenDigits(row.y));
    cells.push_back(row.defined && row.slopeDefined ? tenDigits(row.slope) : tableUndefinedText);
    return cells;
}

}  // namespace

std::string readTableSteps(const char* from, const char* to, const char* step, int curves, TableSteps& steps) {
    double a = 0, b = 0, h = 0;
    if (!readNumber(from, a)) return notANumber(tableFromLabel);
    if (!readNumber(to, b)) return notANumber(tableToLabel);
    if (!readNumber(step, h)) return notANumber(tableStepLabel);
    char text[200];
    switch (planTableSteps(a, b, h, curves, steps)) {
    case TableStepsCheck::Fine: return "";
    case TableStepsCheck::NotFinite: return notANumber(tableStepLabel);  // the fields were finite: not reached
    case TableStepsCheck::StepIsZero: return tableStepZeroText;
    case TableStepsCheck::StepLeadsAway: return tableStepAwayText;
    case TableStepsCheck::StepTooSmall: return tableStepTooSmallText;
    case TableStepsCheck::TooManyRows:
        std::snprintf(text, sizeof text, curves > 1 ? tableTooManyRowsAllFormat : tableTooManyRowsFormat, valueTableRowLimit);
        return text;
    }
    return "";
}

TableFieldTexts tableFieldsForRange(const AnalysisRange& range) {
    // Fifteen digits: a tenth of a decimal span reads as the decimal (0.3, not 0.30000000000000004).
    return TableFieldTexts{fifteenDigits(range.from), fifteenDigits(range.to), fifteenDigits((range.to - range.from) / 10)};
}

std::vector<std::vector<std::string>> valueCells(const AnalysisGraph& graph, const std::vector<ValueRow>& rows, bool named) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const ValueRow& row : rows) cells.push_back(cellsOf(graph, row, named, false));
    return cells;
}

std::string valuesCsv(const AnalysisGraph& graph, const std::vector<ValueRow>& rows, bool named) {
    std::string text = named ? csvLine({"curve", "x", "y", "slope"}) : csvLine({"x", "y", "slope"});
    for (const ValueRow& row : rows) text += csvLine(cellsOf(graph, row, named, true));
    return text;
}
