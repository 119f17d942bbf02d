// The least-squares fit at the speed the window needs: each reference problem from each of its
// starts (target: at most 20 ms a fit), and 3 parameters fitted to 1000 points (target: at most
// 50 ms). The graph files are read once; a run is prepareFit and fitLeastSquares.
// "iterations" is the fit's steps, "evaluations" its model evaluations per run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/fit_problem.h"
#include "analysis/least_squares_fit.h"
#include "bench/plot/run_on_settings_window.h"
#include "document/graph_file.h"
#include "plot/plot_settings.h"

namespace {

void fit(benchmark::State& state, const PlotSettings& settings) {
    FitResult result;
    for (auto _ : state) {
        FitProblem problem;
        std::string why;
        if (prepareFit(settings, FitRequest{}, problem, why) != FitRefusal::None) {
            state.SkipWithError(why.c_str());
            return;
        }
        result = fitLeastSquares(problem);
        benchmark::DoNotOptimize(result);
    }
    if (!result.converged()) state.SkipWithError(fitStopName(result.stop));
    state.counters["iterations"] = result.iterations;
    state.counters["points"] = result.points;
}

PlotSettings settingsOfFile(const std::string& file) {
    PlotSettings settings;
    if (readGraphFile(GetParent(settingControl(SettingField::K2)), file.c_str()) == GraphFileOutcome::Read)
        readPlotSettings(settings);
    return settings;
}

// A decaying oscillation's three parameters, fitted to 1000 points with a little deterministic
// noise, from a start about 20 % off.
PlotSettings thousandPoints() {
    PlotSettings settings;
    std::string data;
    char line[64];
    for (int i = 0; i < 1000; ++i) {
        const double x = i * 0.01;
        const double y = 3.0 * std::exp(-0.4 * x) * std::cos(2.0 * x) + 0.01 * std::sin(37.0 * i);
        std::snprintf(line, sizeof line, "%.9f,%.9f\n", x, y);
        data += line;
    }
    settings.functionText = data;
    settings.comparisonText = "c=k2*exp(0-k3*x)*cos(k4*x)";
    settings.fixed = FixedParameters{2.5, 0.5, 1.8};
    return settings;
}

const char* const referenceFiles[] = {"misra1a", "chwirut2", "chwirut1", "misra1b", "misra1d",
                                      "mgh09", "boxbod", "eckerle4", "rat43", "bennett5",
                                      "misra1c", "danwood", "roszman1", "rat42", "mgh10"};

void registerFits() {
    for (const char* name : referenceFiles) {
        for (int start = 1; start <= 2; ++start) {
            const std::string file = std::string(QVT_FIT_REFERENCE_DIR) + "/" + name + "_start" + std::to_string(start) + ".qvt";
            const std::string label = std::string("fit/") + name + "/start" + std::to_string(start);
            benchmark::RegisterBenchmark(label.c_str(), [file](benchmark::State& state) { fit(state, settingsOfFile(file)); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("fit/three_parameters_1000_points", [](benchmark::State& state) { fit(state, thousandPoints()); })
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerFits();
    return runBenchmarksOnSettingsWindow(argc, argv);
}
