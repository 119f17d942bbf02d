// Exact Curves against the classic 1000 samples, drawGraph onto a 1024 x 768 image: the
// 34-function graph (target: at most 3 times the classic drawing) and tan(x) over -100..100,
// 32 poles (target: at most 5 times). Each is timed with the interpreter reading every sample
// (the window program) and with compiled forms allowed (qvtplot render). The counters give the
// runs of the steps on ranges and the single values per drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/plot/run_on_settings_window.h"
#include "bench/support/thirty_four_functions.h"
#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"

namespace {

constexpr int width = 1024, height = 768;

void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

void thirtyFourFunctions() {
    resetDefault(nullptr);
    set(SettingField::ComparisonText, "");
    set(SettingField::FunctionText, thirtyFourFunctionsText());
}

void tangent() {
    resetDefault(nullptr);
    set(SettingField::ComparisonText, "");
    set(SettingField::FunctionText, "f=tan(x)");
    set(SettingField::XMin, "-100");
    set(SettingField::XMax, "100");
}

void draw(benchmark::State& state, void (*prepare)(), bool exact, bool compiled) {
    prepare();
    errorReported = 0;
    allowCompiledForms(compiled);
    ViewOptions view;
    view.exactCurves = exact;
    HDC image = testing_hooks::createImageDC(width, height);
    for (auto _ : state) benchmark::DoNotOptimize(drawGraph(image, width, height, false, view, nullptr));
    testing_hooks::deleteImageDC(image);
    allowCompiledForms(false);
}

}  // namespace

BENCHMARK_CAPTURE(draw, functions_34_classic, thirtyFourFunctions, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, functions_34_exact, thirtyFourFunctions, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, functions_34_classic_compiled, thirtyFourFunctions, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, functions_34_exact_compiled, thirtyFourFunctions, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, tan_classic, tangent, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, tan_exact, tangent, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, tan_classic_compiled, tangent, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, tan_exact_compiled, tangent, true, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksOnSettingsWindow(argc, argv); }
