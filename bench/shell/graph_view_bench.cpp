// The graph window at a client size of 1280 x 960 with 34 functions, driven by Qt events as the
// user drives it; a step of a parameter slider over it at 1024 x 768. A wheel step writes the range fields, repaints and so runs drawGraph once; a
// pointer move only reads the readout off the last drawing and sets the overlay, unless
// Tangent at Pointer is on: then a move along a curve draws the graph again. The longest
// table of values (all 34 curves, near the row limit) is made and shown in its window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bench/support/thirty_four_functions.h"
#include "document/command_ids.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/drawn_graph.h"
#include "analysis/graph_curves.h"
#include "plot/quiet_evaluation.h"
#include "shell/graph/graph_analysis_marks.h"
#include "shell/graph/graph_view.h"
#include "shell/graph/graph_window.h"
#include "shell/graph/sliders_window.h"
#include "shell/graph/values_window.h"
#include "shell/main/main_window.h"
#include "shell/window_classes.h"

namespace {

constexpr int clientWidth = 1280, clientHeight = 960;

void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

void thirtyFourFunctions() {
    set(SettingField::FunctionText, thirtyFourFunctionsText());
}

// The graph window of 34 functions (or of the function text set), sized so that its client
// area is 1280 x 960.
HWND openGraph(bool ofThirtyFour = true) {
    if (ofThirtyFour) thirtyFourFunctions();
    SendMessageA(mainWindowHandle(), WM_COMMAND, ID_PLOT, 0);
    HWND graph = graphWindowHandle();
    RECT client = {}, outer = testing_hooks::windowRect(graph);
    GetClientRect(graph, &client);
    MoveWindow(graph, 0, 0, (outer.right - outer.left) + clientWidth - client.right,
               (outer.bottom - outer.top) + clientHeight - client.bottom, TRUE);
    UpdateWindow(graph);
    testing_hooks::processPendingEvents();
    return graph;
}

POINT frameCentre(HWND graph) {
    const PlotLayout& l = graphViewOf(graph)->drawn.layout;
    return POINT{l.margin + l.plotWidth / 2 + 17, l.margin + l.plotHeight / 2 + 11};
}

// One notch in, then one out, so the ranges stay where they are; each notch is one step.
void wheelZoomStep(benchmark::State& state) {
    HWND graph = openGraph();
    POINT p = frameCentre(graph);
    int notch = 1;
    for (auto _ : state) {
        testing_hooks::turnWheelAt(graph, p.x, p.y, notch);
        UpdateWindow(graph);
        testing_hooks::processPendingEvents();
        notch = -notch;
    }
    state.counters["width"] = graphViewOf(graph)->drawn.layout.width;
    state.counters["height"] = graphViewOf(graph)->drawn.layout.height;
    DestroyWindow(graph);
}

// The pointer moving over the frame, near the curves: the readout tries every curve.
void pointerMoveWithReadout(benchmark::State& state) {
    HWND graph = openGraph();
    POINT p = frameCentre(graph);
    int offset = 0;
    for (auto _ : state) {
        testing_hooks::moveMouse(graph, p.x + offset, p.y);
        testing_hooks::processPendingEvents();
        offset = (offset + 7) % 200;
    }
    state.counters["overlay items"] = static_cast<double>(testing_hooks::overlayItems(graph).size());
    DestroyWindow(graph);
}

// The pointer over a heavy graph: the sum of 3000 terms sin(n*x)/n + k for 99 values of k
// (as sweptLongSumDrawing draws it). A move reads the readout off the samples the drawing kept
// and never draws the graph again; with Tangent at Pointer on (argument 1) the tangent follows
// the pointer along the curves and only it is drawn anew, over the kept picture.
void pointerMoveOverLongSum(benchmark::State& state) {
    std::string sum;
    for (int n = 1; n <= 3000; ++n) sum += (n > 1 ? "+sin(" : "Sum=sin(") + std::to_string(n) + "*x)/" + std::to_string(n);
    set(SettingField::FunctionText, sum + "+k");
    set(SettingField::ParmMin, "0.5");
    set(SettingField::ParmMax, "3");
    set(SettingField::ParmSteps, "99");
    analysisToggles().tangent = state.range(0) != 0;
    HWND graph = openGraph(false);
    // Along a row through the curves, near x = 2, where the sum is about (pi - 2) / 2 + k.
    const DrawnGraph& drawn = graphViewOf(graph)->drawn;
    const PlotLayout& l = drawn.layout;
    const int column = static_cast<int>(columnOfX(l, drawn.xScale, 2));
    const int row = static_cast<int>(rowOfY(l, drawn.yScale, 1.5));
    // The first touch of a curve draws the graph once without the tangent, and keeps it.
    testing_hooks::moveMouse(graph, column, row);
    UpdateWindow(graph);
    testing_hooks::processPendingEvents();
    int offset = 0;
    long long snapped = 0, moves = 0;
    for (auto _ : state) {
        testing_hooks::moveMouse(graph, column + offset - 8, row);
        UpdateWindow(graph);
        testing_hooks::processPendingEvents();
        offset = (offset + 1) % 16;
        ++moves;
        for (const OVERLAYITEM& item : testing_hooks::overlayItems(graph))
            snapped += item.kind == OVERLAY_TEXT_BOX && std::string(item.text).find("k=") != std::string::npos;
    }
    state.counters["on a curve"] = moves > 0 ? static_cast<double>(snapped) / static_cast<double>(moves) : 0;
    analysisToggles() = AnalysisToggles{};
    DestroyWindow(graph);
    set(SettingField::ParmSteps, "0");
    set(SettingField::ParmMax, "0");
    set(SettingField::ParmMin, "0");
}

// One step of the k2 slider over the 34-function graph at 1024 x 768 (one of its shapes is
// cos(x)*k2): the value goes into the field and the graph window is drawn anew.
void sliderStepRedraw(benchmark::State& state) {
    HWND graph = openGraph();
    RECT client = {}, outer = testing_hooks::windowRect(graph);
    GetClientRect(graph, &client);
    MoveWindow(graph, 0, 0, (outer.right - outer.left) + 1024 - client.right, (outer.bottom - outer.top) + 768 - client.bottom,
               TRUE);
    UpdateWindow(graph);
    openSlidersWindow();
    HWND slider = sliderHandle(SliderParameter::K2);
    int position = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
    int step = 1;
    for (auto _ : state) {
        position += step;
        testing_hooks::dragTrackbar(slider, &position, 1);
        UpdateWindow(graph);
        testing_hooks::processPendingEvents();
        step = -step;
    }
    state.counters["width"] = graphViewOf(graph)->drawn.layout.width;
    state.counters["height"] = graphViewOf(graph)->drawn.layout.height;
    DestroyWindow(slidersWindowHandle());
    DestroyWindow(graph);
    set(SettingField::K2, "0");
}

// Tangent at Pointer on: the pointer moving along the first curve, so that every move takes
// the tangent to a new x and draws the 34 curves (and the tangent) again.
void pointerMoveWithTangent(benchmark::State& state) {
    HWND graph = openGraph();
    analysisToggles().tangent = true;
    const DrawnGraph drawn = graphViewOf(graph)->drawn;
    AnalysisGraph curves = graphOfDrawing(drawn);
    CurveFunction first = curveFunction(curves, curves.curves.front());
    const PlotLayout& l = drawn.layout;
    int offset = 0;
    long long moves = 0, followed = 0;
    for (auto _ : state) {
        const int column = l.margin + l.plotWidth / 4 + offset;
        double y = 0;
        {
            QuietEvaluation quiet;
            EvalContext context;
            y = evaluateCurve(first, context, xAtColumn(l, drawn.xScale, column));
        }
        const int row = std::isnan(y) ? l.margin + l.plotHeight / 2 : static_cast<int>(rowOfY(l, drawn.yScale, y));
        testing_hooks::moveMouse(graph, column, row);
        UpdateWindow(graph);
        testing_hooks::processPendingEvents();
        ++moves;
        followed += graphViewOf(graph)->marks.tangentFollowing;
        offset = (offset + 3) % 400;
    }
    state.counters["on a curve"] = moves > 0 ? static_cast<double>(followed) / static_cast<double>(moves) : 0;
    analysisToggles() = AnalysisToggles{};
    DestroyWindow(graph);
}

// Show in the Table of Values of every curve, -10 to 10 in steps of 0.035: 34 x 572 rows.
void longestTableOfValues(benchmark::State& state) {
    HWND graph = openGraph();
    SendMessageA(graph, WM_COMMAND, ID_TABLE_OF_VALUES, 0);
    SetWindowTextA(tableFieldHandle(TableField::Step), "0.035");
    for (auto _ : state) {
        SendMessageA(tableWindowHandle(), WM_COMMAND, ID_TABLE_SHOW, 0);
        testing_hooks::processPendingEvents();
    }
    state.counters["rows"] = static_cast<double>(SendMessageA(tableListHandle(), LVM_GETITEMCOUNT, 0, 0));
    DestroyWindow(graph);
}

// A sum of 3000 terms sin(n*x)/n drawn for 99 values of k: the window's drawing of one text
// evaluated 99 000 times, which costs what it costs in qvtplot render.
void sweptLongSumDrawing(benchmark::State& state) {
    std::string sum;
    for (int n = 1; n <= 3000; ++n) sum += (n > 1 ? "+sin(" : "Sum=sin(") + std::to_string(n) + "*x)/" + std::to_string(n);
    set(SettingField::FunctionText, sum + "+k");
    set(SettingField::ParmMin, "0.5");
    set(SettingField::ParmMax, "3");
    set(SettingField::ParmSteps, "99");
    SendMessageA(mainWindowHandle(), WM_COMMAND, ID_PLOT, 0);
    HWND graph = graphWindowHandle();
    UpdateWindow(graph);
    testing_hooks::processPendingEvents();
    for (auto _ : state) {
        InvalidateRect(graph, nullptr, FALSE);
        UpdateWindow(graph);
        testing_hooks::processPendingEvents();
    }
    DestroyWindow(graph);
    set(SettingField::ParmSteps, "1");
}

}  // namespace

BENCHMARK(sweptLongSumDrawing)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(longestTableOfValues)->Unit(benchmark::kMillisecond);
BENCHMARK(sliderStepRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(wheelZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(pointerMoveWithReadout)->Unit(benchmark::kMicrosecond);
BENCHMARK(pointerMoveOverLongSum)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pointerMoveWithTangent)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    registerWindowClasses(instance);
    testing_hooks::enableMessageBoxHook(true);
    HWND main = createMainWindow(instance);
    ShowWindow(main, SW_SHOWNORMAL);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testing_hooks::enableMessageBoxHook(true);  // the save question on closing is answered No
    DestroyWindow(main);
    return 0;
}
