#include "tools/qvtplot/analyze_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// A JSON string; bytes that are not UTF-8 become U+FFFD rather than an invalid document.
std::string jsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string jsonNumber(double value) { return std::isfinite(value) ? shortestNumber(value) : "null"; }
std::string jsonNumber(bool defined, double value) { return defined ? jsonNumber(value) : "null"; }

template <class T, class F>
std::string jsonList(const std::vector<T>& items, F write) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ", ";
        text += write(items[i]);
    }
    return text + "]";
}

std::string pairList(const std::vector<PointXY>& points) {
    return jsonList(points, [](const PointXY& p) { return "[" + jsonNumber(p.x) + ", " + jsonNumber(p.y) + "]"; });
}

std::string rangeList(const std::vector<XRange>& ranges) {
    return jsonList(ranges, [](const XRange& r) { return "[" + jsonNumber(r.from) + ", " + jsonNumber(r.to) + "]"; });
}

std::string curveJson(const AnalysisReport& report, size_t c) {
    const GraphCurve& curve = report.graph.curves[c];
    const CurveFeatures& features = report.points.curves[c];
    std::string text = "{\"name\": " + jsonString(curve.name);
    text += ", \"kind\": " + jsonString(curveKindName(curve.kind));
    text += ", \"comparison\": " + std::string(curve.comparison ? "true" : "false");
    text += ", \"k\": " + jsonNumber(curve.swept, curve.k);
    text += ", \"roots\": " + jsonList(features.roots, [](const PointXY& p) { return jsonNumber(p.x); });
    text += ", \"minima\": " + pairList(features.minima);
    text += ", \"maxima\": " + pairList(features.maxima);
    text += ", \"undecided\": " + rangeList(features.undecided);
    text += ", \"values\": " + jsonList(report.values[c], [](const ValueAt& v) {
        return "{\"x\": " + jsonNumber(v.x) + ", \"y\": " + jsonNumber(v.defined, v.y) +
               ", \"slope\": " + jsonNumber(v.slope.defined, v.slope.value) + "}";
    });
    text += ", \"areas\": " + jsonList(report.areas[c], [](const AreaOver& a) {
        return "{\"from\": " + jsonNumber(a.from) + ", \"to\": " + jsonNumber(a.to) +
               ", \"value\": " + jsonNumber(a.area.defined, a.area.value) +
               ", \"error\": " + jsonNumber(a.area.defined, a.area.error) + "}";
    });
    return text + "}";
}

// Rows of cells, written with each column as wide as its widest cell and two blanks between.
struct Table {
    std::vector<std::vector<std::string>> rows;

    std::string text() const {
        std::vector<size_t> widths;
        for (const auto& row : rows)
            for (size_t i = 0; i < row.size(); ++i) {
                if (widths.size() <= i) widths.push_back(0);
                widths[i] = std::max(widths[i], row[i].size());
            }
        std::string out;
        for (const auto& row : rows) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) {
                line += row[i];
                if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + "\n";
        }
        return out;
    }
};

std::string cell(bool defined, double value) { return defined && std::isfinite(value) ? shortestNumber(value) : "undefined"; }

struct Row {
    double x;
    int order;  // roots before minima before maxima at the same x
    std::vector<std::string> cells;
};

void addPointRows(const AnalysisReport& report, Table& table) {
    for (size_t c = 0; c < report.graph.curves.size(); ++c) {
        const std::string& name = report.graph.curves[c].name;
        const CurveFeatures& f = report.points.curves[c];
        std::vector<Row> rows;
        for (const PointXY& p : f.roots) rows.push_back({p.x, 0, {name, "root", shortestNumber(p.x), "0"}});
        for (const PointXY& p : f.minima) rows.push_back({p.x, 1, {name, "minimum", shortestNumber(p.x), shortestNumber(p.y)}});
        for (const PointXY& p : f.maxima) rows.push_back({p.x, 2, {name, "maximum", shortestNumber(p.x), shortestNumber(p.y)}});
        for (const XRange& r : f.undecided)
            rows.push_back({r.from, 3, {name, "undecided", shortestNumber(r.from) + " to " + shortestNumber(r.to), ""}});
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.x < b.x || (a.x == b.x && a.order < b.order); });
        for (Row& row : rows) table.rows.push_back(std::move(row.cells));
    }
    for (const Intersection& i : report.points.intersections) {
        const auto& curves = report.graph.curves;
        table.rows.push_back({curves[static_cast<size_t>(i.first)].name, "intersection", shortestNumber(i.x),
                              cell(true, i.y), "with " + curves[static_cast<size_t>(i.second)].name});
    }
    for (const PairNote& note : report.points.pairs) {
        const auto& curves = report.graph.curves;
        const std::string with = "with " + curves[static_cast<size_t>(note.second)].name;
        const std::string& name = curves[static_cast<size_t>(note.first)].name;
        if (note.coincide) table.rows.push_back({name, "coincide", "all", "", with});
        for (const XRange& r : note.undecided)
            table.rows.push_back({name, "undecided", shortestNumber(r.from) + " to " + shortestNumber(r.to), "", with});
    }
}

}  // namespace

std::string shortestNumber(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string reportJson(const AnalysisReport& report) {
    std::string text = "{\"curves\": [";
    for (size_t c = 0; c < report.graph.curves.size(); ++c) {
        if (c > 0) text += ", ";
        text += curveJson(report, c);
    }
    // Each intersection, then each pair that coincides or has ranges where a crossing may hide:
    // {"curves": [...], "coincide": true} or {"curves": [...], "undecided": [[a, b], ...]}.
    const auto& curves = report.graph.curves;
    auto pairOf = [&](int first, int second) {
        return "{\"curves\": [" + jsonString(curves[static_cast<size_t>(first)].name) + ", " +
               jsonString(curves[static_cast<size_t>(second)].name) + "], ";
    };
    std::vector<std::string> entries;
    for (const Intersection& i : report.points.intersections)
        entries.push_back(pairOf(i.first, i.second) + "\"x\": " + jsonNumber(i.x) + ", \"y\": " + jsonNumber(i.y) + "}");
    for (const PairNote& note : report.points.pairs)
        entries.push_back(pairOf(note.first, note.second) +
                          (note.coincide ? std::string("\"coincide\": true") : "\"undecided\": " + rangeList(note.undecided)) + "}");
    text += "], \"intersections\": " + jsonList(entries, [](const std::string& entry) { return entry; });
    return text + "}\n";
}

std::string reportTable(const AnalysisReport& report) {
    if (report.graph.curves.empty()) return "no function curves\n";
    Table points;
    points.rows.push_back({"curve", "kind", "x", "y"});
    addPointRows(report, points);
    std::string text = points.text();

    bool anyValues = false, anyAreas = false;
    Table values, areas;
    values.rows.push_back({"curve", "x", "y", "slope"});
    areas.rows.push_back({"curve", "from", "to", "area", "error"});
    for (size_t c = 0; c < report.graph.curves.size(); ++c) {
        const std::string& name = report.graph.curves[c].name;
        for (const ValueAt& v : report.values[c]) {
            anyValues = true;
            values.rows.push_back({name, shortestNumber(v.x), cell(v.defined, v.y), cell(v.slope.defined, v.slope.value)});
        }
        for (const AreaOver& a : report.areas[c]) {
            anyAreas = true;
            areas.rows.push_back({name, shortestNumber(a.from), shortestNumber(a.to), cell(a.area.defined, a.area.value),
                                  a.area.defined ? shortestNumber(a.area.error) : ""});
        }
    }
    if (anyValues) text += "\n" + values.text();
    if (anyAreas) text += "\n" + areas.text();
    return text;
}
