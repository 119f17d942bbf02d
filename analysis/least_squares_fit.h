// Unweighted least squares: the parameters that make the sum of (y - model(x))^2 over the
// points smallest, found by Eigen's Levenberg-Marquardt method (scaled steps in a trust region,
// derivatives by central differences) and finished by Gauss-Newton steps with an extrapolated
// Jacobian, with standard errors from the covariance at the solution scaled by the residual
// variance RSS / (n - p).
//
// It ends with the reason: converged (the relative reduction of RSS or the scaled step fell
// below fitTolerance), no further improvement (no step of the trust region lowers RSS any
// more, at the double's precision), singular (the parameters cannot be told apart at the
// solution), the iteration limit, a model undefined at the data, or stopped from outside
// (Escape, a time limit: the drawing watch's stop flag).
#pragma once

#include <string>
#include <vector>

#include "analysis/fit_problem.h"

enum class FitStop { Converged, NoFurtherImprovement, Singular, IterationLimit, ModelUndefined, Stopped };

// The JSON and table word for each reason: "converged", "no further improvement", ...
const char* fitStopName(FitStop stop);

struct FittedParameter {
    FitParameter parameter;
    double value = 0;
    double error = 0;  // not-a-number where it cannot be computed
};

struct FitResult {
    FitStop stop = FitStop::Stopped;
    std::string reason;  // a sentence saying why it stopped where that is not plain convergence
    std::vector<FittedParameter> parameters;
    ParameterValues values;                   // every parameter, the fitted ones at their fitted values
    std::vector<std::vector<double>> correlation;  // p x p; empty when the errors are unknown
    double rss = 0;
    double residualSd = 0;
    double rSquared = 0;  // not-a-number when every y is the same
    int points = 0;
    int iterations = 0;
    bool converged() const { return stop == FitStop::Converged; }
    bool errorsKnown() const { return !correlation.empty(); }
};

// Relative tolerance of the stopping tests, on RSS and on the scaled step: a few times the
// double's precision.
inline constexpr double fitTolerance = 1e-14;
// At most this many steps of the method (each a Jacobian and one or more trial points).
inline constexpr int fitIterationLimit = 1000;

// Fits the problem's parameters from their start values. Silent: a model undefined at a trial
// point only makes that step fail and the trust region shrink. With a drawing watch open it
// passes a checkpoint every few evaluations, reports its share of the iteration limit and stops
// when asked.
FitResult fitLeastSquares(const FitProblem& problem);
