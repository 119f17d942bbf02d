#include "plot/draw_graph.h"

#include <algorithm>

#include "expr/evaluator.h"
#include "expr/preprocess.h"
#include "plot/auto_scale.h"
#include "plot/axes.h"
#include "plot/curve_analysis_drawing.h"
#include "plot/curve_pens.h"
#include "plot/data_curves.h"
#include "plot/drawing_watch.h"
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

// The axes with their ticks or grid, and the zero lines. A light grid goes first, so that the
// zero lines lie over it; else the zero lines go between the axes, as they always have.
bool drawAxesAndZeroLines(HDC hdc, const PlotLayout& layout, AxisScale& xScale, AxisScale& yScale, int xSteps,
                          int ySteps, bool gridLines, bool lightGrid) {
    if (gridLines && lightGrid) {
        bool drawn = drawAxes(hdc, layout, xScale, Axis::X, xSteps, true, true) &&
                     drawAxes(hdc, layout, yScale, Axis::Y, ySteps, true, true);
        // After a refused axis they are drawn where the classic order would have drawn them:
        // both need linear axes, and a refused axis is a logarithmic one.
        drawZeroLineY(hdc, layout, xScale, yScale);
        drawZeroLineX(hdc, layout, xScale);
        return drawn;
    }
    drawZeroLineY(hdc, layout, xScale, yScale);
    if (!drawAxes(hdc, layout, xScale, Axis::X, xSteps, gridLines)) return false;
    drawZeroLineX(hdc, layout, xScale);
    return drawAxes(hdc, layout, yScale, Axis::Y, ySteps, gridLines);
}

// The samples the function curves of a drawing take (data sets count none), for the progress
// of a watched one.
long long expectedSamples(size_t mainFunctions, size_t comparisonFunctions, const PlotSettings& settings,
                          const CurveAnalysisView& analysis) {
    long long curves = static_cast<long long>(mainFunctions + comparisonFunctions) * settings.sweep.steps;
    long long scans = settings.yAutoScale ? static_cast<long long>(mainFunctions) * settings.sweep.steps : 0;
    return curves * samplesPerFunctionCurve + scans * autoScaleSamplesPerCurve +
           curveAnalysisSamples(analysis, static_cast<size_t>(curves));
}

// The area is shaded before the axes, so that grid and zero lines lie over it; a logarithmic
// scale gets the decade span its axis is about to take.
void shadeAreaUnderAxes(HDC hdc, const PlotLayout& layout, AxisScale xScale, AxisScale yScale, int xSteps,
                        int ySteps, const CurveAnalysisInput& input, const CurveAnalysisView& view) {
    if (view.areaCurve < 0) return;
    if (xScale.logarithmic) xScale.decadeSpan = logarithmicDecadeSpan(xScale, xSteps);
    if (yScale.logarithmic) yScale.decadeSpan = logarithmicDecadeSpan(yScale, ySteps);
    shadeArea(hdc, layout, xScale, yScale, input, view);
}

// The regions of both texts, shaded before the axes as the area is.
bool shadeRegionsUnderAxes(HDC hdc, const PlotLayout& layout, AxisScale xScale, AxisScale yScale, int xSteps,
                           int ySteps, FunctionCurveInput curves, const std::vector<CurveForm>& comparisonForms,
                           bool coloured) {
    if (curves.forms == nullptr && !anyCurveForm(comparisonForms)) return true;
    if (xScale.logarithmic) xScale.decadeSpan = logarithmicDecadeSpan(xScale, xSteps);
    if (yScale.logarithmic) yScale.decadeSpan = logarithmicDecadeSpan(yScale, ySteps);
    if (!shadeRegions(hdc, layout, xScale, yScale, curves, coloured)) return false;
    if (!anyCurveForm(comparisonForms)) return true;
    curves.forms = &comparisonForms;
    curves.colour = red;
    return shadeRegions(hdc, layout, xScale, yScale, curves, false);
}

int resultOf(CurvesOutcome outcome) {
    return outcome == CurvesOutcome::Stopped ? drawingStopped : drawingEvaluationError;
}

// Legends are cut to fit (legend.h) in any look but the classic one, whose drawing calls stay
// those the classic program made.
bool cutsLegends(const ViewOptions& view) {
    return view.curveColours || view.smoothLines || view.curveWidth != 1 || view.lightGrid || view.analysis.any();
}

// The caption keeps its whole text when it takes no more than half the legend line, else it is
// cut to that half.
int captionLimit(const std::string& comparison, int lineColumns) {
    const int whole = static_cast<int>(std::min<size_t>(comparisonCaptionText(comparison).size(), 1 << 20));
    return whole <= lineColumns / 2 ? whole : lineColumns / 2;
}

// The samples of a text's curves, when the drawing kept every one of them.
std::shared_ptr<const std::vector<double>> keptSamplesOf(std::vector<double>& samples, const ItemList& items,
                                                         const Sweep& sweep) {
    const size_t all = items.items.size() * static_cast<size_t>(std::max(sweep.steps, 0)) * samplesPerFunctionCurve;
    if (samples.size() != all || all == 0) return nullptr;
    return std::make_shared<const std::vector<double>>(std::move(samples));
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
    return drawGraph(hdc, width, height, printing, ViewOptions{}, drawn);
}

int drawGraph(HDC hdc, int width, int height, bool printing, const ViewOptions& view, DrawnGraph* drawn) {
    if (drawn != nullptr) *drawn = DrawnGraph{};
    PlotSettings settings;
    readPlotSettings(settings);
    // Both texts have the same limit, checked before anything is drawn.
    if (settings.functionText.size() > inputTextLimit || settings.comparisonText.size() > inputTextLimit) {
        MessageBoxA(nullptr, "Function or data input must be less than 65536 chacters", "Input too large!", MB_OK);
        return 0;
    }

    GdiResources resources(hdc);
    CurvePens pens(resources, view, printing);
    EvalContext context;
    PlotLayout layout;
    layout.width = width;
    layout.height = height;
    selectLabelFont(hdc, resources, layout);

    std::string text = settings.functionText;
    bool dataMode = extractFunctionText(text);
    ItemList items;
    splitItems(text, !dataMode, items);
    std::vector<CurveForm> forms;
    if (!dataMode) readCurveForms(items, forms);

    // The comparison text is taken apart with the rest, so the progress counts its curves.
    std::string& comparison = settings.comparisonText;
    const bool hasComparison = !comparison.empty();
    bool comparisonIsData = hasComparison && extractFunctionText(comparison);
    ItemList comparisonItems;
    if (hasComparison) splitItems(comparison, false, comparisonItems);
    std::vector<CurveForm> comparisonForms;
    if (hasComparison && !comparisonIsData) readCurveForms(comparisonItems, comparisonForms);
    expectDrawingSamples(expectedSamples(dataMode ? 0 : items.items.size(),
                                         comparisonIsData ? 0 : comparisonItems.items.size(), settings, view.analysis));
    CurveAnalysisInput analysed{dataMode ? nullptr : &items,
                                hasComparison && !comparisonIsData ? &comparisonItems : nullptr,
                                settings.angleUnit,
                                settings.sweep,
                                settings.fixed,
                                settings.sweepLegend,
                                pens.coloured()};
    analysed.denseSamples = view.exactCurves;

    AxisScale xScale{settings.xMin, settings.xMax, xAxisIsLogarithmic(settings.graphType), 0};
    AxisScale yScale{settings.yMin, settings.yMax, yAxisIsLogarithmic(settings.graphType), 0};
    FunctionCurveInput curves{&items, settings.angleUnit, settings.sweep, settings.fixed, view.anyChosen(),
                              view.exactCurves};
    curves.forms = anyCurveForm(forms) ? &forms : nullptr;
    curves.colour = blue;
    if (settings.yAutoScale) {
        // The X range message belongs to the graph window the DC paints (none on paper).
        if (dataMode) autoScaleY(items, xScale.minimum, xScale.maximum, WindowFromDC(hdc), yScale.minimum, yScale.maximum);
        else if (!autoScaleY(items, settings.angleUnit, settings.sweep, settings.fixed, xScale.minimum, xScale.maximum,
                             yScale.minimum, yScale.maximum, curves.forms))
            return drawingStopped;
    }
    int xSteps = boundedLinearSteps(settings.xSteps, xScale.logarithmic, width);
    int ySteps = boundedLinearSteps(settings.ySteps, yScale.logarithmic, height);
    layOut(layout, yScale.minimum, yScale.maximum, ySteps);

    drawFrame(hdc, layout, printing);
    shadeAreaUnderAxes(hdc, layout, xScale, yScale, xSteps, ySteps, analysed, view.analysis);
    if (!shadeRegionsUnderAxes(hdc, layout, xScale, yScale, xSteps, ySteps, curves, comparisonForms, pens.coloured()))
        return drawingStopped;
    if (!drawAxesAndZeroLines(hdc, layout, xScale, yScale, xSteps, ySteps, settings.gridLines != 0, view.lightGrid))
        return 0;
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
    if (drawn != nullptr) {  // the window places its readout below the title's line
        drawn->layout.titleHeight = layout.titleHeight;
        drawn->layout.titleCharWidth = layout.titleCharWidth;
    }
    selectLabelFont(hdc, resources, layout);
    drawTimeStamp(hdc, layout, settings.timeStamp.c_str());
    // An item of the text line names one curve unless a sweep draws it several times.
    TextLineColours lineColours = !pens.coloured() || (!dataMode && settings.sweep.steps > 1) ? TextLineColours::None
                                  : dataMode ? TextLineColours::Items
                                             : TextLineColours::ItemsEndingAtLineFeeds;
    const bool cut = cutsLegends(view);
    functionTextLine(hdc, layout, text, lineColours, cut);

    POINT points[pointBufferSize];
    if (!pens.coloured()) pens.selectOne(blue);
    LegendLine legend;
    // A cut legend line: the entries from the left stop two blanks short of the caption.
    int captionColumns = -1;
    if (cut) {
        const int lineColumns = std::max(layout.plotWidth, 0) / std::max(layout.labelCharWidth, 1);
        captionColumns = hasComparison && !comparisonIsData ? captionLimit(comparison, lineColumns) : 0;
        legend.limit = std::max(lineColumns - (captionColumns > 0 ? captionColumns + 2 : 0), 0);
    }
    std::vector<double> samples;
    if (!dataMode) {
        curves.keptSamples = drawn != nullptr ? &samples : nullptr;
        CurvesOutcome outcome = drawFunctionCurves(hdc, layout, xScale, yScale, curves, context, points,
                                                   settings.sweepLegend ? &legend : nullptr, &pens);
        if (outcome != CurvesOutcome::Drawn) return resultOf(outcome);
        if (drawn != nullptr) {
            keepFunctions(items, drawn->mainFunctions);
            drawn->mainSamples = keptSamplesOf(samples, items, settings.sweep);
        }
    } else {
        drawDataCurves(hdc, items, layout, xScale, yScale, points, &pens, view.anyChosen());
    }
    drawFixedParameterLegend(hdc, layout, legend, settings.fixed, settings.sweepLegend);
    // The comparison caption is written at the line's end, after these.
    const bool captionFollows = hasComparison && !comparisonIsData && (view.analysis.derivatives || view.analysis.integrals);
    const int reservedColumns =
        captionFollows ? static_cast<int>(std::min<size_t>(withEqualsAsCommas(comparison).size() + 7, 1 << 20)) : 0;
    drawCurveAnalysisLegend(hdc, layout, legend, analysed, view.analysis, reservedColumns);

    if (hasComparison) {
        if (!comparisonIsData) {
            TextColour colour(hdc, red, pens.coloured());
            if (cut) comparisonCaption(hdc, layout, comparison, captionColumns);
            else comparisonCaption(hdc, layout, comparison);
        }
        pens.selectOne(red);
        if (!comparisonIsData) {
            curves.items = &comparisonItems;
            curves.forms = anyCurveForm(comparisonForms) ? &comparisonForms : nullptr;
            curves.colour = red;
            samples.clear();
            CurvesOutcome outcome = drawFunctionCurves(hdc, layout, xScale, yScale, curves, context, points, nullptr, &pens);
            if (outcome != CurvesOutcome::Drawn) return resultOf(outcome);
            if (drawn != nullptr) {
                keepFunctions(comparisonItems, drawn->comparisonFunctions);
                drawn->comparisonSamples = keptSamplesOf(samples, comparisonItems, settings.sweep);
            }
        } else {
            drawDataCurves(hdc, comparisonItems, layout, xScale, yScale, points, nullptr, view.anyChosen());
        }
    }
    if (!drawDerivedCurves(hdc, resources, pens, layout, xScale, yScale, analysed, view.analysis)) return drawingStopped;
    return 0;
}
