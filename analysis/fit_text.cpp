#include "analysis/fit_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string padded(const std::string& text, size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Rows of cells, each column as wide as its widest cell, two blanks apart.
std::string aligned(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) line += c + 1 < row.size() ? padded(row[c], widths[c] + 2) : row[c];
        text += line + "\n";
    }
    return text;
}

std::vector<std::vector<std::string>> parameterRows(const FitResult& result) {
    std::vector<std::vector<std::string>> rows = {{"parameter", "value", "standard error"}};
    for (const FittedParameter& p : result.parameters)
        rows.push_back({fitParameterName(p.parameter), shortestDecimal(p.value), resultNumber(p.error)});
    return rows;
}

std::vector<std::vector<std::string>> correlationRows(const FitResult& result) {
    std::vector<std::vector<std::string>> rows;
    if (!result.errorsKnown()) return rows;
    rows.push_back({"correlation"});
    for (const FittedParameter& p : result.parameters) rows[0].push_back(fitParameterName(p.parameter));
    for (size_t i = 0; i < result.parameters.size(); ++i) {
        rows.push_back({fitParameterName(result.parameters[i].parameter)});
        for (double c : result.correlation[i]) rows.back().push_back(shortestDecimal(c));
    }
    return rows;
}

std::string csvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) line += ",";
        // Only the reason can hold a comma or a quote.
        if (cells[c].find_first_of(",\"\n") == std::string::npos) {
            line += cells[c];
            continue;
        }
        line += "\"";
        for (char ch : cells[c]) line += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        line += "\"";
    }
    return line + "\n";
}

}  // namespace

std::string shortestDecimal(double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string resultNumber(double value) { return std::isnan(value) ? "undefined" : shortestDecimal(value); }

std::vector<FitStatistic> fitStatistics(const FitResult& result) {
    return {
        {"RSS", resultNumber(result.rss)},
        {"residual SD", resultNumber(result.residualSd)},
        {"R^2", resultNumber(result.rSquared)},
        {"points", std::to_string(result.points)},
        {"parameters", std::to_string(result.parameters.size())},
        {"iterations", std::to_string(result.iterations)},
        {"stopped", fitStopName(result.stop)},
    };
}

std::string fitResultCsv(const FitResult& result) {
    std::string text;
    for (const auto& row : parameterRows(result)) text += csvLine(row);
    text += "\n" + csvLine({"statistic", "value"});
    for (const FitStatistic& s : fitStatistics(result)) text += csvLine({s.name, s.value});
    if (!result.reason.empty()) text += csvLine({"reason", result.reason});
    const auto correlation = correlationRows(result);
    if (!correlation.empty()) {
        text += "\n";
        for (const auto& row : correlation) text += csvLine(row);
    }
    return text;
}

std::string fitResultTable(const FitResult& result) {
    std::string text = aligned(parameterRows(result));
    std::vector<std::vector<std::string>> statistics;
    for (const FitStatistic& s : fitStatistics(result)) statistics.push_back({s.name, s.value});
    text += "\n" + aligned(statistics);
    if (!result.reason.empty()) text += result.reason + "\n";
    const auto correlation = correlationRows(result);
    if (!correlation.empty()) text += "\n" + aligned(correlation);
    return text;
}
