#include "shell/graph/points_table.h"

#include <algorithm>
#include <charconv>

#include "analysis/graph_curves.h"
#include "analysis/points_of_interest.h"

namespace {

std::string numberText(double value, bool shortest) {
    char text[40];
    char* end = shortest ? std::to_chars(text, text + sizeof text, value).ptr
                         : std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    std::string out(text, end);
    if (!shortest)
        for (char& c : out)
            if (c == 'e') c = 'E';
    return out;
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::vector<PointRow> pointRowsOfDrawing(const DrawnGraph& drawn) {
    std::vector<PointRow> rows;
    if (!drawn.mapped) return rows;
    AnalysisGraph graph = graphOfDrawing(drawn);
    GraphPoints points;
    findGraphPoints(graph, graph.range, points);
    for (size_t c = 0; c < graph.curves.size(); ++c) {
        const std::string& name = graph.curves[c].name;
        std::vector<PointRow> own;
        for (const PointXY& p : points.curves[c].roots) own.push_back({name, "root", p.x, 0});
        for (const PointXY& p : points.curves[c].minima) own.push_back({name, "minimum", p.x, p.y});
        for (const PointXY& p : points.curves[c].maxima) own.push_back({name, "maximum", p.x, p.y});
        std::stable_sort(own.begin(), own.end(), [](const PointRow& a, const PointRow& b) { return a.x < b.x; });
        rows.insert(rows.end(), own.begin(), own.end());
    }
    for (const Intersection& i : points.intersections)
        rows.push_back({graph.curves[static_cast<size_t>(i.first)].name,
                        "intersection with " + graph.curves[static_cast<size_t>(i.second)].name, i.x, i.y});
    return rows;
}

std::string pointsTableText(const std::vector<PointRow>& rows) {
    std::vector<std::vector<std::string>> cells = {{"curve", "kind", "x", "y"}};
    for (const PointRow& row : rows) cells.push_back({row.curve, row.kind, numberText(row.x, false), numberText(row.y, false)});
    size_t widths[4] = {};
    for (const auto& line : cells)
        for (size_t i = 0; i < 4; ++i) widths[i] = std::max(widths[i], line[i].size());
    std::string text;
    for (const auto& line : cells) {
        for (size_t i = 0; i < 4; ++i) {
            text += line[i];
            if (i < 3) text += std::string(widths[i] - line[i].size() + 2, ' ');
        }
        text += "\r\n";
    }
    return text;
}

std::string pointsCsv(const std::vector<PointRow>& rows) {
    std::string text = "curve,kind,x,y\r\n";
    for (const PointRow& row : rows)
        text += csvField(row.curve) + "," + csvField(row.kind) + "," + numberText(row.x, true) + "," +
                numberText(row.y, true) + "\r\n";
    return text;
}
