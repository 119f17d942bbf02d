#include "plot/curve_analysis_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "plot/clipped_line.h"
#include "plot/curve_calculus.h"
#include "plot/curve_forms.h"
#include "plot/drawing_watch.h"
#include "plot/function_curves.h"
#include "plot/pointer_readout.h"
#include "plot/quiet_evaluation.h"

namespace {
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);

void addCurves(std::vector<AnalysedCurve>& out, const ItemList* items, bool comparison, const CurveAnalysisInput& input) {
    if (items == nullptr) return;
    const int itemCount = static_cast<int>(items->items.size());
    for (int p = 0; p < input.sweep.steps; ++p) {
        double k = sweepValue(input.sweep, p);
        for (int n = 0; n < itemCount; ++n) {
            std::string_view text = items->items[static_cast<size_t>(n)];
            if (text.empty()) continue;  // a trailing "=": the analysis knows no such curve
            COLORREF colour = comparison ? red : input.colouredCurves ? curveColour(curveLook(p, n, itemCount, input.sweep.steps).colourIndex) : blue;
            out.push_back(AnalysedCurve{text, k, comparison, colour});
        }
    }
}

QuietCurve quietCurve(const AnalysedCurve& curve, const CurveAnalysisInput& input, EvalContext& context) {
    // A parametric, polar or implicit curve or a region has no slope, integral or area in x.
    CurveForm form;
    readCurveForm(curve.text, form);
    const char* text = form.kind == CurveKind::Function ? curve.text.data() : nullptr;
    return QuietCurve{text, input.angleUnit, curve.k, input.fixed, &context};
}

// The drawing's samples: their device columns (between the pixels for dense samples) and
// their x values.
struct Columns {
    std::vector<double> column;
    std::vector<double> x;
    int count() const { return static_cast<int>(x.size()); }
};

constexpr int denseSamplesPerColumn = 8;

void fillColumns(const PlotLayout& layout, const AxisScale& xScale, bool dense, Columns& columns) {
    if (dense) {
        // Evenly inside the frame, each device column at 8 places across it.
        for (int c = layout.margin + 1; c < layout.width - layout.margin; ++c) {
            for (int j = 0; j < denseSamplesPerColumn; ++j) {
                const double column = c - 0.5 + (j + 0.5) / denseSamplesPerColumn;
                columns.column.push_back(column);
                columns.x.push_back(xAtColumn(layout, xScale, column));
            }
        }
        return;
    }
    for (int i = 0; i < samplesPerFunctionCurve; ++i) {
        const int column = layout.margin + static_cast<int>((static_cast<long long>(layout.plotWidth) * i) / samplesPerFunctionCurve);
        columns.column.push_back(column);
        columns.x.push_back(columnToX(layout, xScale, column));
    }
}

// The x range the slope's step is measured against: the frame's on a linear axis; on a
// logarithmic one the step follows x alone.
double slopeScale(const AxisScale& xScale) {
    return xScale.logarithmic ? 0 : std::fabs(xScale.maximum - xScale.minimum);
}

// The size of a device row in Y values, the measure of what a drawing can show: on a
// logarithmic axis the row at its bottom, the smallest.
double rowSize(const PlotLayout& layout, const AxisScale& yScale) {
    const int rows = std::max(layout.plotHeight, 1);
    if (yScale.logarithmic) return yScale.minimum * std::expm1(std::log(10.0) * yScale.decadeSpan / rows);
    return std::fabs(yScale.maximum - yScale.minimum) / rows;
}

// The slope at sample i, or NaN where there is none to draw. A jump or a pole within the
// slope's step gives a central difference that the neighbouring samples do not bear out (a
// step at a sample looks like a spike of 1/h): such a slope is left out, so the curve pauses.
// So is the slope where the curve has no value, or beside a sample where it has none.
double checkedSlope(const QuietCurve& f, const Columns& columns, const double* values, int i, double scale,
                    double tolerance) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(values[i])) return none;
    // The neighbours at other x values (two samples may share a column, and so an x).
    int before = i, after = i;
    while (before > 0 && columns.x[before] == columns.x[i]) --before;
    while (after < columns.count() - 1 && columns.x[after] == columns.x[i]) ++after;
    for (int j = before; j <= after; ++j)
        if (std::isnan(values[j])) return none;
    double slope = centralSlope(f, columns.x[i], scale);
    if (std::isnan(slope)) return slope;
    double run = columns.x[after] - columns.x[before];
    if (run == 0) return slope;
    double secant = (values[after] - values[before]) / run;
    if (std::fabs(slope - secant) > 0.75 * std::max(std::fabs(slope), std::fabs(secant)) + tolerance)
        return std::numeric_limits<double>::quiet_NaN();
    return slope;
}

class PenChoice {
public:
    PenChoice(GdiResources& resources, const CurvePens& pens) : resources_(resources), pens_(pens) {}
    void select(int style, COLORREF colour) {
        if (selected_ && style == style_ && colour == colour_) return;
        resources_.selectPen(CreatePen(style | pens_.smoothFlag(), pens_.width(), colour));
        selected_ = true;
        style_ = style;
        colour_ = colour;
    }

private:
    GdiResources& resources_;
    const CurvePens& pens_;
    bool selected_ = false;
    int style_ = 0;
    COLORREF colour_ = 0;
};

// Passes the evaluations made since the last call to the drawing watch; true to stop.
bool checkpoint(const QuietCurve& f, long long& counted) {
    long long fresh = f.evaluations - counted;
    counted = f.evaluations;
    return drawingCheckpoint(static_cast<int>(std::min<long long>(fresh, 1 << 30)));
}

// One curve's slope and integral, each a clipped line. False when asked to stop.
bool drawOneCurve(HDC hdc, PenChoice& pen, bool fine, const PlotLayout& layout, const AxisScale& xScale,
                  const AxisScale& yScale, const Columns& columns, const QuietCurve& f, COLORREF colour,
                  const CurveAnalysisView& view) {
    long long counted = 0;
    const int samples = columns.count();
    std::vector<double> valueList(static_cast<size_t>(samples));
    double* values = valueList.data();
    for (int i = 0; i < samples; ++i) {
        values[i] = f(columns.x[i]);
        if (i % samplesPerCheckpoint == samplesPerCheckpoint - 1 && checkpoint(f, counted)) return false;
    }
    const double pixel = rowSize(layout, yScale);
    if (view.derivatives) {
        pen.select(derivativePenStyle, colour);
        ClippedLine line(hdc, layout, yScale, fine);
        const double range = slopeScale(xScale);
        for (int i = 0; i < samples; ++i) {
            line.add(columns.column[i], checkedSlope(f, columns, values, i, range, 2 * pixel));
            if (i % samplesPerCheckpoint == samplesPerCheckpoint - 1 && checkpoint(f, counted)) return false;
        }
        line.finish();
    }
    if (view.integrals) {
        pen.select(integralPenStyle, colour);
        ClippedLine line(hdc, layout, yScale, fine);
        // Each piece may be off by a thousandth of a row, or less when there are more pieces:
        // all of them stay within one.
        const double tolerance = std::min(1e-3, 1.0 / samples) * pixel;
        double sum = 0;
        line.add(columns.column[0], std::isnan(values[0]) ? values[0] : 0.0);
        for (int i = 1; i < samples && !std::isnan(sum); ++i) {
            sum += pieceIntegral(f, columns.x[i - 1], columns.x[i], values[i - 1], values[i], tolerance);
            // Past an undefined stretch or a pole the integral from the left edge has no value.
            line.add(columns.column[i], sum);
            if (i % samplesPerCheckpoint == samplesPerCheckpoint - 1 && checkpoint(f, counted)) return false;
        }
        line.finish();
    }
    return !checkpoint(f, counted);
}

void drawTangent(HDC hdc, PenChoice& pen, bool fine, const PlotLayout& layout, const AxisScale& xScale,
                 const AxisScale& yScale, const QuietCurve& f, double x) {
    const double y = f(x);
    const double slope = centralSlope(f, x, slopeScale(xScale));
    if (std::isnan(y) || std::isnan(slope)) return;
    pen.select(PS_SOLID, tangentColour);
    ClippedLine line(hdc, layout, yScale, fine, true);
    auto valueAt = [&](double column) { return y + slope * (xAtColumn(layout, xScale, column) - x); };
    const int left = layout.margin, right = layout.margin + layout.plotWidth;
    if (!xScale.logarithmic && !yScale.logarithmic) {  // a straight line on the screen too
        line.add(left, valueAt(left));
        line.add(right, valueAt(right));
    } else {
        for (int column = left; column <= right; ++column) line.add(column, valueAt(column));
    }
    line.finish();
}

const AnalysedCurve* curveNumbered(const std::vector<AnalysedCurve>& curves, int index) {
    if (index < 0 || index >= static_cast<int>(curves.size())) return nullptr;
    return &curves[static_cast<size_t>(index)];
}

std::string curveName(const AnalysedCurve& curve, const CurveAnalysisInput& input) {
    return curveReadoutName(std::string(curve.text), curve.comparison, input.sweepLegend, curve.k,
                            sweepSpacing(input.sweep));
}
}  // namespace

std::vector<AnalysedCurve> analysedCurves(const CurveAnalysisInput& input) {
    std::vector<AnalysedCurve> curves;
    addCurves(curves, input.mainItems, false, input);
    addCurves(curves, input.comparisonItems, true, input);
    return curves;
}

long long curveAnalysisSamples(const CurveAnalysisView& view, size_t curveCount) {
    long long perCurve = 0;
    if (view.derivatives || view.integrals) perCurve += samplesPerFunctionCurve;
    if (view.derivatives) perCurve += 2 * samplesPerFunctionCurve;
    if (view.integrals) perCurve += samplesPerFunctionCurve;
    return perCurve * static_cast<long long>(curveCount);
}

COLORREF shadeColour(COLORREF curve) {
    auto light = [](int c) { return static_cast<BYTE>(c + (255 - c) * 3 / 4); };
    return RGB(light(GetRValue(curve)), light(GetGValue(curve)), light(GetBValue(curve)));
}

void shadeArea(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale,
               const CurveAnalysisInput& input, const CurveAnalysisView& view) {
    std::vector<AnalysedCurve> curves = analysedCurves(input);
    const AnalysedCurve* curve = curveNumbered(curves, view.areaCurve);
    if (curve == nullptr || !curvesCanBeMapped(layout, xScale, yScale)) return;
    // Inside the frame's lines.
    const double left = layout.margin + 1, right = layout.margin + layout.plotWidth - 1;
    const double top = layout.margin + 1, bottom = layout.height - layout.margin - 1;
    double from = columnOfX(layout, xScale, view.areaFrom), to = columnOfX(layout, xScale, view.areaTo);
    if (std::isnan(from) || std::isnan(to)) return;
    if (from > to) std::swap(from, to);
    from = std::max(from, left);
    to = std::min(to, right);
    if (!(to > from)) return;
    auto rowOf = [&](double y) {
        double row = yScale.logarithmic && !(y > 0) ? bottom : rowOfY(layout, yScale, y);
        return std::isnan(row) ? bottom : std::clamp(row, top, bottom);
    };
    const LONG zeroRow = static_cast<LONG>(std::lround(rowOf(0)));

    QuietEvaluation quiet;
    EvalContext context;
    QuietCurve f = quietCurve(*curve, input, context);
    HGDIOBJ previousPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HBRUSH brush = CreateSolidBrush(shadeColour(curve->colour));
    HGDIOBJ previousBrush = SelectObject(hdc, brush);
    std::vector<POINT> shape;
    auto close = [&]() {
        if (shape.size() >= 2) {
            shape.insert(shape.begin(), POINT{shape.front().x, zeroRow});
            shape.push_back(POINT{shape.back().x, zeroRow});
            Polygon(hdc, shape.data(), static_cast<int>(shape.size()));
        }
        shape.clear();
    };
    // The area's ends, and every device column between them; it pauses where the curve has
    // no value.
    for (double column = from;; column = std::floor(column) + 1) {
        if (column > to) column = to;
        double y = f(xAtColumn(layout, xScale, column));
        if (std::isnan(y)) close();
        else shape.push_back(POINT{static_cast<LONG>(std::lround(column)), static_cast<LONG>(std::lround(rowOf(y)))});
        if (column >= to) break;
    }
    close();
    SelectObject(hdc, previousBrush);
    SelectObject(hdc, previousPen);
    DeleteObject(brush);
}

void drawCurveAnalysisLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, const CurveAnalysisInput& input,
                             const CurveAnalysisView& view, int reservedColumns) {
    if (!view.derivatives && !view.integrals) return;
    std::vector<AnalysedCurve> curves = analysedCurves(input);
    if (curves.empty()) return;
    const bool one = curves.size() == 1;
    const long long columns =
        legend.limit >= 0 ? legend.limit - legendCutRoom
                          : layout.plotWidth / std::max(layout.labelCharWidth, 1) - static_cast<long long>(reservedColumns);
    auto write = [&](const std::string& full, const char* brief) {
        std::string text = full;
        if (legend.column + static_cast<long long>(text.size()) > columns) text = brief;
        // On a cut line the legend writes "..." for what does not fit; else it is left out.
        if (legend.column + static_cast<long long>(text.size()) > columns && legend.limit < 0) return;
        TextColour colour(hdc, curves.front().colour, one && input.colouredCurves && text == full);
        drawLegendText(hdc, layout, legend, text.c_str(), static_cast<int>(text.size()));
    };
    const std::string name = one ? curveName(curves.front(), input) : std::string();
    if (view.derivatives) write(one ? "; d/dx " + name : std::string("; d/dx: dashed"), "; d/dx: dashed");
    if (view.integrals) write(one ? "; integral of " + name : std::string("; integral: dash-dot"), "; integral: dash-dot");
}

namespace {
// The items a drawing kept, as the item list they were cut into.
ItemList itemListOf(const std::vector<std::string>& items) {
    ItemList list;
    for (const std::string& item : items) {
        list.storage += item;
        list.storage += '\0';
    }
    size_t at = 0;
    for (const std::string& item : items) {
        list.items.emplace_back(list.storage.data() + at, item.size());
        at += item.size() + 1;
    }
    return list;
}
}  // namespace

void drawTangentOver(HDC hdc, const DrawnGraph& drawn, const ViewOptions& view, bool printing) {
    if (view.analysis.tangentCurve < 0 || !drawn.mapped) return;
    const ItemList main = itemListOf(drawn.mainFunctions);
    const ItemList comparison = itemListOf(drawn.comparisonFunctions);
    GdiResources resources(hdc);
    CurvePens pens(resources, view, printing);
    CurveAnalysisInput input{&main, drawn.comparisonFunctions.empty() ? nullptr : &comparison, drawn.angleUnit,
                             drawn.sweep, drawn.fixed, drawn.sweepLegend, pens.coloured()};
    CurveAnalysisView tangentOnly;
    tangentOnly.tangentCurve = view.analysis.tangentCurve;
    tangentOnly.tangentX = view.analysis.tangentX;
    drawDerivedCurves(hdc, resources, pens, drawn.layout, drawn.xScale, drawn.yScale, input, tangentOnly);
}

bool drawDerivedCurves(HDC hdc, GdiResources& resources, const CurvePens& pens, const PlotLayout& layout,
                       const AxisScale& xScale, const AxisScale& yScale, const CurveAnalysisInput& input,
                       const CurveAnalysisView& view) {
    const bool derived = view.derivatives || view.integrals;
    if (!derived && view.tangentCurve < 0) return true;
    if (!curvesCanBeMapped(layout, xScale, yScale)) return true;
    std::vector<AnalysedCurve> curves = analysedCurves(input);
    if (curves.empty()) return true;
    QuietEvaluation quiet;
    EvalContext context;
    PenChoice pen(resources, pens);
    const bool fine = pens.finePoints();
    if (derived) {
        Columns columns;
        fillColumns(layout, xScale, input.denseSamples, columns);
        for (const AnalysedCurve& curve : curves) {
            QuietCurve f = quietCurve(curve, input, context);
            if (!drawOneCurve(hdc, pen, fine, layout, xScale, yScale, columns, f, curve.colour, view)) return false;
        }
    }
    if (const AnalysedCurve* curve = curveNumbered(curves, view.tangentCurve))
        drawTangent(hdc, pen, fine, layout, xScale, yScale, quietCurve(*curve, input, context), view.tangentX);
    return true;
}
