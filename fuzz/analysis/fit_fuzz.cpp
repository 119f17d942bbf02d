// Feeds arbitrary bytes to the fit as a graph's two texts: the data of the main input before the
// first byte 0x01, the comparison text after it (the whole input is data when there is none).
// The fit runs under a watch that stops it after a budget of one second, as Escape would. What
// must hold: no crash, no access out of bounds, no message box, and a result that keeps its
// promises: a known error is a finite number not below 0, a correlation lies in [-1, 1] and the
// matrix is symmetric with 1 on its diagonal, RSS is not below 0, and the points are the
// problem's.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/fit_problem.h"
#include "analysis/least_squares_fit.h"
#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/drawing_watch.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fit_fuzz: %s\n", what);
    std::abort();
}

int refuseBox(HWND, LPCSTR, LPCSTR, UINT) { fail("a message box was shown"); }

struct Budget {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

void stopAfterBudget(DrawingWatch& watch) {
    const auto& budget = *static_cast<const Budget*>(watch.context);
    if (std::chrono::steady_clock::now() - budget.start > std::chrono::seconds(1)) watch.stopRequested = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\x01');
    PlotSettings settings;
    settings.functionText = input.substr(0, cut);
    settings.comparisonText = cut == std::string::npos ? "c=k2*x+k3" : input.substr(cut + 1);
    settings.fixed = FixedParameters{1, 1, 1};
    // The function text is as preprocessing leaves it: no NUL inside.
    for (std::string* text : {&settings.functionText, &settings.comparisonText}) {
        const std::size_t nul = text->find('\0');
        if (nul != std::string::npos) text->resize(nul);
    }
    routeMessageBoxes(refuseBox);
    errorReported = 0;

    FitProblem problem;
    std::string why;
    if (prepareFit(settings, FitRequest{}, problem, why) != FitRefusal::None) {
        if (why.empty()) fail("a refusal without a reason");
        return 0;
    }
    Budget budget;
    DrawingWatch watch;
    watch.report = stopAfterBudget;
    watch.context = &budget;
    DrawingWatchScope scope(watch);
    const FitResult result = fitLeastSquares(problem);
    if (errorReported != 0) fail("errorReported left set");
    if (result.points != static_cast<int>(problem.x.size())) fail("points are not the problem's");
    if (result.parameters.size() != problem.parameters.size()) fail("a parameter is missing");
    if (result.stop != FitStop::Stopped && result.stop != FitStop::ModelUndefined && !(result.rss >= 0)) fail("RSS below 0");
    if (result.errorsKnown()) {
        const std::size_t p = result.parameters.size();
        if (result.correlation.size() != p) fail("correlation of the wrong size");
        for (std::size_t i = 0; i < p; ++i) {
            const double e = result.parameters[i].error;
            if (!std::isfinite(e) || e < 0) fail("a known error that is not a finite number from 0");
            if (result.correlation[i][i] != 1) fail("a correlation diagonal that is not 1");
            for (std::size_t j = 0; j < p; ++j) {
                const double c = result.correlation[i][j];
                if (!(std::fabs(c) <= 1 + 1e-12)) fail("a correlation outside [-1, 1]");
                if (c != result.correlation[j][i]) fail("a correlation matrix that is not symmetric");
            }
        }
    }
    return 0;
}
