#include "shell/graph/points_table.h"

#include <algorithm>
#include <cstdio>

#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"
#include "shell/graph/table_texts.h"
#include "shell/shell_texts.h"

std::vector<PointRow> pointRowsOfDrawing(const DrawnGraph& drawn) {
    std::vector<PointRow> rows;
    if (!drawn.mapped) return rows;
    AnalysisGraph graph = graphOfDrawing(drawn);
    GraphPoints points;
    findGraphPoints(graph, graph.range, points);
    for (size_t c = 0; c < graph.curves.size(); ++c) {
        const std::string& name = graph.curves[c].name;
        const int index = static_cast<int>(c);
        std::vector<PointRow> own;
        for (const PointXY& p : points.curves[c].roots) own.push_back({name, index, "root", p.x, 0});
        for (const PointXY& p : points.curves[c].minima) own.push_back({name, index, "minimum", p.x, p.y});
        for (const PointXY& p : points.curves[c].maxima) own.push_back({name, index, "maximum", p.x, p.y});
        for (const XRange& r : points.curves[c].undecided)
            own.push_back({name, index, "undecided", r.from, 0, 0, r.to, PointExtent::Range});
        std::stable_sort(own.begin(), own.end(), [](const PointRow& a, const PointRow& b) { return a.x < b.x; });
        rows.insert(rows.end(), own.begin(), own.end());
    }
    for (const Intersection& i : points.intersections)
        rows.push_back({graph.curves[static_cast<size_t>(i.first)].name, i.first,
                        "intersection with " + graph.curves[static_cast<size_t>(i.second)].name, i.x, i.y});
    for (const PairNote& note : points.pairs) {
        const std::string& name = graph.curves[static_cast<size_t>(note.first)].name;
        const std::string& with = graph.curves[static_cast<size_t>(note.second)].name;
        if (note.coincide)
            rows.push_back({name, note.first, "coincide with " + with, graph.range.from, 0, 0, graph.range.to,
                            PointExtent::Everywhere});
        for (const XRange& r : note.undecided)
            rows.push_back({name, note.first, "undecided intersection with " + with, r.from, 0, 0, r.to, PointExtent::Range});
    }
    for (size_t r = 0; r < rows.size(); ++r) rows[r].listed = static_cast<int>(r);
    return rows;
}

std::string pointCountText(const std::vector<PointRow>& rows) {
    size_t points = 0, ranges = 0, pairs = 0;
    for (const PointRow& row : rows) {
        if (row.extent == PointExtent::Point) ++points;
        else if (row.extent == PointExtent::Range) ++ranges;
        else ++pairs;
    }
    auto counted = [](size_t n, const char* one, const char* format) {
        char text[80];
        std::snprintf(text, sizeof text, format, n);
        return std::string(n == 1 ? one : text);
    };
    std::string text = counted(points, pointCountOneText, pointCountFormat);
    if (ranges > 0) text += counted(ranges, undecidedCountOneText, undecidedCountFormat);
    if (pairs > 0) text += counted(pairs, coincideCountOneText, coincideCountFormat);
    return text;
}

void sortPointRows(std::vector<PointRow>& rows, PointColumn column, bool descending) {
    // -1, 0 or 1 as a comes before, with or after b in ascending order.
    auto compare = [column](const PointRow& a, const PointRow& b) {
        switch (column) {
        case PointColumn::Curve: return (a.curveIndex > b.curveIndex) - (a.curveIndex < b.curveIndex);
        case PointColumn::Kind: return a.kind.compare(b.kind) < 0 ? -1 : a.kind == b.kind ? 0 : 1;
        case PointColumn::X: return (a.x > b.x) - (a.x < b.x);
        case PointColumn::Y: {
            const bool aHas = a.extent == PointExtent::Point, bHas = b.extent == PointExtent::Point;
            if (aHas != bHas) return aHas ? -1 : 1;
            return aHas ? (a.y > b.y) - (a.y < b.y) : 0;
        }
        }
        return 0;
    };
    std::sort(rows.begin(), rows.end(), [&](const PointRow& a, const PointRow& b) {
        int order = compare(a, b);
        if (order != 0) return descending ? order > 0 : order < 0;
        return a.listed < b.listed;
    });
}

namespace {

// The x and y cells of a row, the numbers written by digits().
template <typename Digits>
std::array<std::string, 2> placeCells(const PointRow& row, Digits digits) {
    switch (row.extent) {
    case PointExtent::Range: return {digits(row.x) + " to " + digits(row.to), ""};
    case PointExtent::Everywhere: return {"all", ""};
    case PointExtent::Point: break;
    }
    return {digits(row.x), digits(row.y)};
}

}  // namespace

std::array<std::string, 4> pointCells(const PointRow& row) {
    std::array<std::string, 2> place = placeCells(row, fifteenDigits);
    return {row.curve, row.kind, place[0], place[1]};
}

std::string pointsCsv(const std::vector<PointRow>& rows) {
    std::string text = csvLine({"curve", "kind", "x", "y"});
    for (const PointRow& row : rows) {
        std::array<std::string, 2> place = placeCells(row, shortestDigits);
        text += csvLine({row.curve, row.kind, place[0], place[1]});
    }
    return text;
}
