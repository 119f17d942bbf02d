// The curve forms drawn by drawGraph onto a 1024 x 768 image: implicit: x^2+y^2-4 (target: at
// most 30 ms), the family implicit: x^2+y^2-k^2 with k from 1 to 12 (at most 250 ms) and
// param: cos(3*t), sin(5*t) (at most 5 ms). The counters of the implicit ones give the share of
// the frame's pixels drawn because the interval method could not decide them, and the runs of
// the steps on ranges and at points, per drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/plot/run_on_settings_window.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/drawn_graph.h"
#include "plot/implicit_curves.h"

namespace {

constexpr int width = 1024, height = 768;

void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

struct Graph {
    const char* function;
    const char* range;  // the X and the Y range
    int sweepSteps;     // k from 1 to this
};

void prepare(const Graph& graph) {
    resetDefault(nullptr);
    set(SettingField::ComparisonText, "");
    set(SettingField::FunctionText, std::string("f=") + graph.function);
    set(SettingField::XMin, std::string("-") + graph.range);
    set(SettingField::XMax, graph.range);
    set(SettingField::YMin, std::string("-") + graph.range);
    set(SettingField::YMax, graph.range);
    set(SettingField::ParmMin, "1");
    set(SettingField::ParmMax, std::to_string(graph.sweepSteps));
    set(SettingField::ParmSteps, std::to_string(graph.sweepSteps));
}

// The counts of the implicit curves of the graph, summed over the sweep.
void countImplicit(benchmark::State& state, const Graph& graph, const DrawnGraph& drawn) {
    CurveForm form;
    readCurveForm(std::string(graph.function), form);
    if (form.kind != CurveKind::Implicit) return;
    ImplicitTraceCounts counts;
    ImplicitPixels pixels;
    for (int k = 1; k <= graph.sweepSteps; ++k) {
        ImplicitCurve curve{&form, 0, static_cast<double>(k), FixedParameters{}};
        traceImplicitCurve(drawn.layout, drawn.xScale, drawn.yScale, curve, pixels, &counts);
    }
    const double drawnPixels = static_cast<double>(counts.pixelsOnCurve + counts.pixelsUndecided);
    state.counters["undecided_share"] = drawnPixels > 0 ? counts.pixelsUndecided / drawnPixels : 0;
    state.counters["drawn_pixels"] = drawnPixels;
    state.counters["range_runs"] = static_cast<double>(counts.rangeEvaluations);
    state.counters["point_runs"] = static_cast<double>(counts.pointEvaluations);
}

void draw(benchmark::State& state, Graph graph) {
    prepare(graph);
    errorReported = 0;
    HDC image = testing_hooks::createImageDC(width, height);
    DrawnGraph drawn;
    drawGraph(image, width, height, false, ViewOptions{}, &drawn);
    for (auto _ : state) benchmark::DoNotOptimize(drawGraph(image, width, height, false, ViewOptions{}, nullptr));
    countImplicit(state, graph, drawn);
    testing_hooks::deleteImageDC(image);
}

}  // namespace

BENCHMARK_CAPTURE(draw, implicit_circle, Graph{"implicit:x^2+y^2-4", "10", 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, implicit_12_circles, Graph{"implicit:x^2+y^2-k^2", "13", 12})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, implicit_squared_circle, Graph{"implicit:(x^2+y^2-4)^2", "10", 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, implicit_sign_free_line, Graph{"implicit:(x-y)^2", "10", 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, region_below_sine, Graph{"implicit:y<sin(x)", "10", 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, param_lissajous, Graph{"param:cos(3*t),sin(5*t)", "1.5", 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, polar_rose, Graph{"polar:sin(4*t)", "1.5", 1})->Unit(benchmark::kMillisecond);
// The frame and axes alone, for what the curves add.
BENCHMARK_CAPTURE(draw, empty_graph, Graph{"", "10", 1})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksOnSettingsWindow(argc, argv); }
