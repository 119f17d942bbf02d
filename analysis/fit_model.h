// The model of a fit evaluated at the data: the comparison text translated once into steps
// (or read by the interpreter where the steps do not take it), in silence. Evaluate only while
// a QuietEvaluation exists.
#pragma once

#include <vector>

#include "analysis/fit_problem.h"
#include "expr/compiled_expression.h"
#include "expr/evaluator.h"

class FitModel {
public:
    explicit FitModel(const FitProblem& problem);

    // The model at x with these values; not-a-number where it has none (a domain error, the
    // error marker, not-a-number or an infinity).
    double at(double x, const ParameterValues& values);

    // The residuals y - model(x) of every point; false at the first point without a value,
    // whose index is then in undefinedAt.
    bool residuals(const ParameterValues& values, double* out);

    int undefinedAt = -1;
    long long evaluations = 0;

private:
    const FitProblem& problem_;
    CompiledExpression compiled_;
    bool haveCompiled_ = false;
    EvalContext context_;
};
