// The fit of the comparison model to the data: what it takes from the settings, what it refuses,
// and how it ends when the model is undefined, singular or stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/fit_problem.h"
#include "analysis/least_squares_fit.h"
#include "expr/evaluator.h"
#include "platform/win32.h"
#include "plot/drawing_watch.h"

namespace {

// Settings as readPlotSettings leaves them: the main text preprocessed, one curve (# k 0).
PlotSettings settingsOf(const std::string& data, const std::string& comparison, FixedParameters fixed = {}) {
    PlotSettings settings;
    settings.functionText = data;
    settings.comparisonText = comparison;
    settings.fixed = fixed;
    return settings;
}

// Lines "x,y" of y = f(x) at x = from, from + step, ...
template <class F>
std::string dataOf(F f, double from, double step, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double x = from + step * i;
        text += std::to_string(x) + "," + std::to_string(f(x)) + "\n";
    }
    return text;
}

FitProblem prepared(const PlotSettings& settings, FitRequest request = {}) {
    FitProblem problem;
    std::string why;
    EXPECT_EQ(prepareFit(settings, request, problem, why), FitRefusal::None) << why;
    return problem;
}

// Message boxes that reach the screen's route: none may, while the fit evaluates in silence.
int shownBoxes = 0;
int countBox(HWND, LPCSTR, LPCSTR, UINT) {
    ++shownBoxes;
    return IDOK;
}

struct FitTest : ::testing::Test {
    MessageBoxRoute previous = nullptr;
    void SetUp() override {
        shownBoxes = 0;
        previous = routeMessageBoxes(countBox);
        errorReported = 0;
    }
    void TearDown() override {
        EXPECT_EQ(shownBoxes, 0) << "a fit shows no message";
        EXPECT_EQ(errorReported, 0) << "and leaves the error flag as it was";
        routeMessageBoxes(previous);
    }
};

TEST_F(FitTest, RefusesWhatItCannotFitAndSaysWhy) {
    const std::string line = "1,3\n2,5\n3,7\n";
    PlotSettings swept = settingsOf(line, "c=k*x+k2");
    swept.sweep.steps = 3;
    FitRequest askK;
    askK.parametersGiven = true;
    askK.parameters = {FitParameter::K};
    FitRequest askK2 = askK;
    askK2.parameters = {FitParameter::K2};
    FitRequest askK4 = askK;
    askK4.parameters = {FitParameter::K4};
    FitRequest setTwo;
    setTwo.set = 2;
    struct Case {
        const char* what;
        PlotSettings settings;
        FitRequest request;
        FitRefusal refusal;
        const char* saying;
    } cases[] = {
        {"functions in the main text", settingsOf("f=x^2", "c=k2*x"), {}, FitRefusal::NoData, "not data"},
        {"no comparison text", settingsOf(line, ""), {}, FitRefusal::NoModel, "no comparison function"},
        {"comparison data", settingsOf(line, "1,2,3,4"), {}, FitRefusal::NoModel, "no comparison function"},
        {"two comparison functions", settingsOf(line, "a=k2*x=k3*x"), {}, FitRefusal::NoModel, "holds 2 functions"},
        {"a model with no parameter", settingsOf(line, "c=2*x+1"), {}, FitRefusal::BadRequest, "nothing to fit"},
        {"a parameter the model does not use", settingsOf(line, "c=k2*x"), askK4, FitRefusal::BadRequest, "does not use k4"},
        {"k asked for while the sweep draws three curves", swept, askK, FitRefusal::BadRequest, "which the sweep varies"},
        {"k used by default while sweeping", swept, {}, FitRefusal::BadRequest, "which the sweep varies"},
        {"k held while sweeping", swept, askK2, FitRefusal::BadRequest, "which the sweep varies"},
        {"a set that does not exist", settingsOf(line, "c=k2*x"), setTwo, FitRefusal::BadRequest, "no data set 2"},
        {"as many points as parameters", settingsOf("1,3\n2,5", "c=k2*x+k3"), {}, FitRefusal::NoData, "more data points"},
        {"a number beyond the double's range", settingsOf("1,3\n2,1E999\n3,7", "c=k2*x"), {}, FitRefusal::NoData,
         "Data point 2 of set 1 is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitProblem problem;
        std::string why;
        EXPECT_EQ(prepareFit(c.settings, c.request, problem, why), c.refusal);
        EXPECT_NE(why.find(c.saying), std::string::npos) << why;
    }
}

TEST_F(FitTest, FitsTheParametersTheModelReadsStartingFromTheFields) {
    // z is another name of k; the text after the left-over second caret is never read.
    PlotSettings settings = settingsOf(dataOf([](double x) { return 2 * x * x + 3; }, -2, 0.5, 9), "c=k3*x^2+z+0*x^2^k4",
                                       FixedParameters{0, 1, 0});
    settings.sweep.minimum = 0.5;
    const FitProblem problem = prepared(settings);
    ASSERT_EQ(problem.parameters, (std::vector<FitParameter>{FitParameter::K3, FitParameter::K}));
    EXPECT_EQ(problem.start.k3, 1);
    EXPECT_EQ(problem.start.k, 0.5);
    EXPECT_EQ(problem.x.size(), 9u);

    const FitResult result = fitLeastSquares(problem);
    ASSERT_EQ(result.stop, FitStop::Converged) << result.reason;
    EXPECT_NEAR(result.values.k3, 2, 1e-12);
    EXPECT_NEAR(result.values.k, 3, 1e-12);
    EXPECT_EQ(result.values.k2, 0) << "what is not fitted keeps its value";
    EXPECT_LT(result.rss, 1e-20);
    EXPECT_DOUBLE_EQ(result.rSquared, 1);
    ASSERT_EQ(result.correlation.size(), 2u);
    EXPECT_EQ(result.correlation[0][0], 1);
    EXPECT_EQ(result.correlation[0][1], result.correlation[1][0]);
    EXPECT_LT(result.correlation[0][1], 0) << "a larger k3 needs a smaller k";
}

TEST_F(FitTest, FitsOneChosenDataSetOrAllOfThem) {
    // Set 1 lies on y = 2x, set 2 on y = 4x; both together on no line through 0.
    const std::string data = dataOf([](double x) { return 2 * x; }, 1, 1, 5) + "@" + dataOf([](double x) { return 4 * x; }, 1, 1, 5);
    const PlotSettings settings = settingsOf(data, "c=k2*x", FixedParameters{1, 0, 0});
    for (int set : {1, 2}) {
        FitRequest request;
        request.set = set;
        const FitProblem problem = prepared(settings, request);
        EXPECT_EQ(problem.sets, 2);
        EXPECT_EQ(problem.x.size(), 5u);
        const FitResult result = fitLeastSquares(problem);
        ASSERT_EQ(result.stop, FitStop::Converged) << result.reason;
        EXPECT_NEAR(result.values.k2, 2.0 * set, 1e-12) << "set " << set;
    }
    const FitResult both = fitLeastSquares(prepared(settings));
    EXPECT_EQ(both.points, 10);
    EXPECT_NEAR(both.values.k2, 3, 1e-12) << "the least-squares slope of both sets through 0";
    EXPECT_GT(both.rss, 1);
    EXPECT_GT(both.parameters[0].error, 0);
}

TEST_F(FitTest, AModelUndefinedAtTrialPointsOnlyShrinksTheStep) {
    // ln(x - k3) has no value at x = 1 once k3 reaches 1; the truth is k3 = 0.99, close to that
    // edge, and two of the steps from k3 = 0 overshoot it (to 1.14 and 1.015).
    const PlotSettings settings =
        settingsOf(dataOf([](double x) { return 2 * std::log(x - 0.99); }, 1, 0.25, 37), "c=k2*ln(x-k3)", FixedParameters{1, 0, 0});
    const FitResult result = fitLeastSquares(prepared(settings));
    ASSERT_EQ(result.stop, FitStop::Converged) << result.reason;
    EXPECT_NEAR(result.values.k2, 2, 1e-5);
    EXPECT_NEAR(result.values.k3, 0.99, 1e-5);
}

TEST_F(FitTest, AModelUndefinedAtTheStartEndsAtOnceNamingThePoint) {
    const PlotSettings settings = settingsOf("4,2\n-1,1\n9,3\n", "c=k2*sqrt(x)", FixedParameters{1, 0, 0});
    const FitResult result = fitLeastSquares(prepared(settings));
    EXPECT_EQ(result.stop, FitStop::ModelUndefined);
    EXPECT_EQ(result.iterations, 0);
    EXPECT_NE(result.reason.find("x = -1 with the start values"), std::string::npos) << result.reason;
    EXPECT_EQ(result.values.k2, 1) << "the start is kept";
    EXPECT_FALSE(result.errorsKnown());
}

TEST_F(FitTest, ParametersThatOnlyActAsAProductAreSingular) {
    const PlotSettings settings =
        settingsOf(dataOf([](double x) { return 6 * x + std::sin(x) * 0.01; }, 0, 1, 8), "c=k2*k3*x", FixedParameters{1, 1, 0});
    const FitResult result = fitLeastSquares(prepared(settings));
    EXPECT_EQ(result.stop, FitStop::Singular);
    EXPECT_FALSE(result.converged());
    EXPECT_NE(result.reason.find("k2 and k3 act only together"), std::string::npos) << result.reason;
    EXPECT_NEAR(result.values.k2 * result.values.k3, 6, 1e-2) << "the product is still fitted";
    EXPECT_FALSE(result.errorsKnown());
    EXPECT_TRUE(std::isnan(result.parameters[0].error));

    const FitResult unused = fitLeastSquares(prepared(settingsOf("1,1\n2,2\n3,3\n", "c=k2*x+0*k3", FixedParameters{1, 1, 0})));
    EXPECT_EQ(unused.stop, FitStop::Singular);
    EXPECT_NE(unused.reason.find("does not change with k3"), std::string::npos) << unused.reason;
}

TEST_F(FitTest, ResidualsNearTheDoublesLimitKeepTheirErrorsFinite) {
    // The squares of these residuals pass 1.8E308: RSS is an infinity, the rest is not.
    const FitResult result =
        fitLeastSquares(prepared(settingsOf("1,1E200\n2,2.1E200\n3,2.9E200\n4,4E200\n", "c=k2*x", FixedParameters{1E200, 0, 0})));
    ASSERT_EQ(result.stop, FitStop::Converged) << result.reason;
    EXPECT_NEAR(result.values.k2 / 1E200, 1, 0.01);
    EXPECT_TRUE(std::isinf(result.rss));
    EXPECT_TRUE(std::isfinite(result.residualSd));
    ASSERT_TRUE(result.errorsKnown());
    EXPECT_TRUE(std::isfinite(result.parameters[0].error));
    EXPECT_GT(result.parameters[0].error, 0);
}

TEST_F(FitTest, StopsWhenTheWatchAsks) {
    DrawingWatch watch;
    watch.stopRequested = true;
    DrawingWatchScope scope(watch);
    const FitResult result = fitLeastSquares(prepared(settingsOf("1,2\n2,4\n3,6\n", "c=k2*x")));
    EXPECT_EQ(result.stop, FitStop::Stopped);
    EXPECT_FALSE(result.errorsKnown());
}

}  // namespace
