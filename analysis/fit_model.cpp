#include "analysis/fit_model.h"

#include <cmath>
#include <limits>

FitModel::FitModel(const FitProblem& problem) : problem_(problem) {
    haveCompiled_ = compileExpression(problem.model.c_str(), compiled_);
}

double FitModel::at(double x, const ParameterValues& v) {
    ++evaluations;
    errorReported = 0;
    const char* text = problem_.model.c_str();
    const double y = haveCompiled_ ? runCompiledExpression(compiled_, context_, text, problem_.angleUnit, x, v.k, v.k2, v.k3, v.k4)
                                   : interpretExpression(context_, text, problem_.angleUnit, x, v.k, v.k2, v.k3, v.k4);
    if (errorReported || y == errorMarker || !std::isfinite(y)) return std::numeric_limits<double>::quiet_NaN();
    return y;
}

bool FitModel::residuals(const ParameterValues& values, double* out) {
    const size_t n = problem_.x.size();
    for (size_t i = 0; i < n; ++i) {
        const double r = problem_.y[i] - at(problem_.x[i], values);
        if (!std::isfinite(r)) {
            undefinedAt = static_cast<int>(i);
            return false;
        }
        out[i] = r;
    }
    return true;
}
