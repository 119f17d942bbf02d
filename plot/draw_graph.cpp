#include "plot/draw_graph.h"

#include <algorithm>

#include "expr/evaluator.h"
#include "expr/preprocess.h"
#include "plot/auto_scale.h"
#include "plot/axes.h"
#include "plot/data_curves.h"
#include "plot/frame_decorations.h"
#include "plot/function_curves.h"
#include "plot/gdi_resources.h"
#include "plot/legend.h"
#include "plot/plot_settings.h"
#include "plot/split_items.h"

int rangeWarningShown = 0;

namespace {

constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF red = RGB(255, 0, 0);

void selectLabelFont(HDC hdc, GdiResources& resources, PlotLayout& layout) {
    LOGFONTA record = plotFontRecord(layout.width / 48, false);
    resources.selectFont(CreateFontIndirectA(&record));
    readFontMetrics(hdc, layout.labelHeight, layout.labelCharWidth);
}

// A linear axis cannot show more intervals than it has device units; bounding the count keeps
// an absurd steps value (2e9) from labelling for minutes. Logarithmic counts are checked later.
int boundedLinearSteps(int steps, bool logarithmic, int units) {
    if (logarithmic) return steps;
    return std::min(steps, std::max(units, 1));
}

void keepFunctions(const ItemList& items, std::vector<std::string>& out) {
    out.clear();
    for (std::string_view item : items.items) out.emplace_back(item);
}

}  // namespace

int drawGraph(HDC hdc, int width, int height, bool printing) {
    return drawGraph(hdc, width, height, printing, nullptr);
}

int drawGraph(HDC hdc, int width, int height, bool printing, DrawnGraph* drawn) {
    if (drawn != nullptr) *drawn = DrawnGraph{};
    PlotSettings settings;
    readPlotSettings(settings);
    // Both texts have the same limit, checked before anything is drawn.
    if (settings.functionText.size() > inputTextLimit || settings.comparisonText.size() > inputTextLimit) {
        MessageBoxA(nullptr, "Function or data input must be less than 65536 chacters", "Input too large!", MB_OK);
        return 0;
    }

    GdiResources resources(hdc);
    EvalContext context;
    int penWidth = printing ? 2 : 1;
    PlotLayout layout;
    layout.width = width;
    layout.height = height;
    selectLabelFont(hdc, resources, layout);

    std::string text = settings.functionText;
    bool dataMode = extractFunctionText(text);
    ItemList items;
    splitItems(text, !dataMode, items);

    AxisScale xScale{settings.xMin, settings.xMax, xAxisIsLogarithmic(settings.graphType), 0};
    AxisScale yScale{settings.yMin, settings.yMax, yAxisIsLogarithmic(settings.graphType), 0};
    FunctionCurveInput curves{&items, settings.angleUnit, settings.sweep, settings.fixed};
    if (settings.yAutoScale) {
        // The X range message belongs to the graph window the DC paints (none on paper).
        if (dataMode) autoScaleY(items, xScale.minimum, xScale.maximum, WindowFromDC(hdc), yScale.minimum, yScale.maximum);
        else autoScaleY(items, settings.angleUnit, settings.sweep, settings.fixed, xScale.minimum, xScale.maximum,
                        yScale.minimum, yScale.maximum);
    }
    int xSteps = boundedLinearSteps(settings.xSteps, xScale.logarithmic, width);
    int ySteps = boundedLinearSteps(settings.ySteps, yScale.logarithmic, height);
    layOut(layout, yScale.minimum, yScale.maximum, ySteps);

    drawFrame(hdc, layout, printing);
    drawZeroLineY(hdc, layout, xScale, yScale);
    if (!drawAxes(hdc, layout, xScale, Axis::X, xSteps, settings.gridLines != 0)) return 0;
    drawZeroLineX(hdc, layout, xScale);
    if (!drawAxes(hdc, layout, yScale, Axis::Y, ySteps, settings.gridLines != 0)) return 0;
    if (drawn != nullptr) {
        drawn->mapped = curvesCanBeMapped(layout, xScale, yScale);
        drawn->layout = layout;
        drawn->xScale = xScale;
        drawn->yScale = yScale;
        drawn->yAutoScale = settings.yAutoScale != 0;
        drawn->xSteps = xSteps;
        drawn->ySteps = ySteps;
        drawn->angleUnit = settings.angleUnit;
        drawn->sweep = settings.sweep;
        drawn->fixed = settings.fixed;
        drawn->sweepLegend = settings.sweepLegend;
    }

    drawTitles(hdc, resources, layout,
               GraphTitles{settings.yAxisTitle, settings.xAxisTitle, settings.mainTitle}, settings.angleUnit);
    selectLabelFont(hdc, resources, layout);
    drawTimeStamp(hdc, layout, settings.timeStamp.c_str());
    functionTextLine(hdc, layout, text);

    POINT points[pointBufferSize];
    resources.selectPen(CreatePen(PS_SOLID, penWidth, blue));
    LegendLine legend;
    if (!dataMode) {
        if (!drawFunctionCurves(hdc, layout, xScale, yScale, curves, context, points,
                                settings.sweepLegend ? &legend : nullptr))
            return 1;
        if (drawn != nullptr) keepFunctions(items, drawn->mainFunctions);
    } else {
        drawDataCurves(hdc, items, layout, xScale, yScale, points);
    }
    drawFixedParameterLegend(hdc, layout, legend, settings.fixed, settings.sweepLegend);

    std::string& comparison = settings.comparisonText;
    if (comparison.empty()) return 0;
    bool comparisonIsData = extractFunctionText(comparison);
    if (!comparisonIsData) comparisonCaption(hdc, layout, comparison);
    ItemList comparisonItems;
    splitItems(comparison, false, comparisonItems);
    resources.selectPen(CreatePen(PS_SOLID, penWidth, red));
    if (!comparisonIsData) {
        curves.items = &comparisonItems;
        if (!drawFunctionCurves(hdc, layout, xScale, yScale, curves, context, points, nullptr)) return 1;
        if (drawn != nullptr) keepFunctions(comparisonItems, drawn->comparisonFunctions);
    } else {
        drawDataCurves(hdc, comparisonItems, layout, xScale, yScale, points);
    }
    return 0;
}
