// drawGraph onto a 1280 x 960 image. Each graph has a twin that runs the same evaluations with
// no drawing (same items, sweep steps and sample x values), so the evaluator's share of a
// drawing is the ratio of the two. "allocs" counts heap allocations per drawing. The
// 34-function graph is also drawn with Smooth Lines at width 2, with every view option, and
// with the derivative and integral curves of all 34 (and a tangent and an area).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/plot/run_on_settings_window.h"
#include "bench/support/thirty_four_functions.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "expr/preprocess.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/split_items.h"
#include "tests/support/settings_window.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int width = 1280, height = 960;

void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

void defaults() {
    resetDefault(nullptr);
    set(SettingField::ComparisonText, "");
    setAngleUnit(0);
    setGraphType(GraphType::Linear);
    set(SettingField::YSteps, "4");
    set(SettingField::XSteps, "4");
    errorReported = 0;
}

void thirtyFourFunctions() {
    set(SettingField::FunctionText, thirtyFourFunctionsText());
}

void sweptFunction() {
    set(SettingField::FunctionText, "f=k*sin(x)");
    set(SettingField::ParmMin, "0");
    set(SettingField::ParmMax, "10");
    set(SettingField::ParmSteps, "100");
}

// 34 sets of 1000 pairs: text of about 600 000 characters.
std::string thirtyFourDataSets() {
    std::string text;
    for (int s = 0; s < 34; ++s) {
        if (s > 0) text += "@";
        for (int i = 0; i < 1000; ++i) {
            double x = -10 + 20.0 * i / 999;
            text += std::to_string(x) + "," + std::to_string(s + (i % 37) * 0.25) + "\n";
        }
    }
    text.pop_back();
    return text;
}

// The main text may hold at most 65535 characters, less than 34 x 1000 pairs need: the main
// text holds 34 sets of 480 short pairs (65 000 characters), scanned by the auto scale, and
// the comparison text the 34 sets of 1000 pairs.
void dataSets() {
    std::string text;
    for (int s = 0; s < 34; ++s) {
        if (s > 0) text += "@";
        for (int i = 0; i < 480; ++i) text += std::to_string(i % 10) + "," + std::to_string((i + s) % 10) + ",";
    }
    set(SettingField::FunctionText, text);
    set(SettingField::ComparisonText, thirtyFourDataSets());
    setYAutoScale(1);
}

void logLog() {
    setGraphType(GraphType::LogLog);
    set(SettingField::XMin, "0.01");
    set(SettingField::XMax, "1000");
    set(SettingField::YMin, "0.001");
    set(SettingField::YMax, "10000");
    set(SettingField::XSteps, "9");
    set(SettingField::YSteps, "9");
    set(SettingField::FunctionText, "f=x^2=sqrt(x)");
}

void drawOnImage(benchmark::State& state, void (*prepare)(), ViewOptions view = ViewOptions{}) {
    defaults();
    prepare();
    HDC image = testing_hooks::createImageDC(width, height);
    long long before = allocations.load();
    long long drawings = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawGraph(image, width, height, false, view, nullptr));
        ++drawings;
    }
    state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(drawings);
    testing_hooks::deleteImageDC(image);
    setYAutoScale(0);
}

// The evaluations of a drawing without the drawing: every item, sweep step and sample, with
// x spread across the range like the curves' columns (the exact columns do not change the
// cost), plus the auto scale's 21 samples per curve when it is on.
void evaluateOnly(benchmark::State& state, void (*prepare)()) {
    defaults();
    prepare();
    std::string text = readSettingText(SettingField::FunctionText);
    preprocessInput(text);
    bool dataMode = extractFunctionText(text);
    ItemList items;
    splitItems(text, !dataMode, items);
    int steps = std::max(1, readCountSetting(SettingField::ParmSteps));
    double kMin = readDecimalSetting(SettingField::ParmMin), kMax = readDecimalSetting(SettingField::ParmMax);
    double xMin = readDecimalSetting(SettingField::XMin), xMax = readDecimalSetting(SettingField::XMax);
    bool logX = graphType == GraphType::LogX || graphType == GraphType::LogLog;
    int samples = dataMode ? 0 : 1000 + (yAutoScale ? 21 : 0);
    for (auto _ : state) {
        EvalContext context;
        double sum = 0;
        for (int p = 0; p < steps; ++p) {
            double k = steps > 1 ? kMin + (kMax - kMin) * p / (steps - 1) : kMin;
            for (std::string_view item : items.items) {
                for (int i = 0; i < samples; ++i) {
                    double f = (i % 1000) / 1000.0;
                    double x = logX ? xMin * std::pow(xMax / xMin, f) : xMin + (xMax - xMin) * f;
                    sum += evaluateExpression(context, item.data(), 0, x, k, 0, 0, 0);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    setYAutoScale(0);
}

void defaultGraph() {}

// The view options of a repaint beside the classic look's (target: at most twice its time).
ViewOptions smoothWidth2() {
    ViewOptions view;
    view.smoothLines = true;
    view.curveWidth = 2;
    return view;
}
ViewOptions smoothWidth1() {
    ViewOptions view;
    view.smoothLines = true;
    return view;
}
ViewOptions everyOption() {
    ViewOptions view = smoothWidth2();
    view.curveColours = true;
    view.lightGrid = true;
    return view;
}

// The analysis drawn on the graph: every curve's slope and integral, with a tangent and an area
// on the first curve (target: a repaint that keeps the window answering, a few times the
// classic one).
ViewOptions derivedCurves() {
    ViewOptions view;
    view.analysis.derivatives = true;
    view.analysis.integrals = true;
    return view;
}
ViewOptions derivedCurvesTangentAndArea() {
    ViewOptions view = derivedCurves();
    view.analysis.tangentCurve = 0;
    view.analysis.tangentX = 1;
    view.analysis.areaCurve = 0;
    view.analysis.areaFrom = -5;
    view.analysis.areaTo = 5;
    return view;
}

}  // namespace

BENCHMARK_CAPTURE(drawOnImage, default_graph, defaultGraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateOnly, default_graph, defaultGraph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, functions_34, thirtyFourFunctions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateOnly, functions_34, thirtyFourFunctions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, functions_34_smooth_width_2, thirtyFourFunctions, smoothWidth2())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, functions_34_smooth_width_1, thirtyFourFunctions, smoothWidth1())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, functions_34_every_view_option, thirtyFourFunctions, everyOption())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, functions_34_derivatives_and_integrals, thirtyFourFunctions, derivedCurves())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, functions_34_derived_tangent_and_area, thirtyFourFunctions,
                  derivedCurvesTangentAndArea())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, sweep_100_steps, sweptFunction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateOnly, sweep_100_steps, sweptFunction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, data_34x480_auto_scale_and_34x1000_comparison, dataSets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawOnImage, log_log_9_per_decade, logLog)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(evaluateOnly, log_log_9_per_decade, logLog)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksOnSettingsWindow(argc, argv); }
