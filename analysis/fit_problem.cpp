#include "analysis/fit_problem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/fit_text.h"
#include "expr/compiled_expression.h"
#include "expr/lexer.h"
#include "expr/preprocess.h"
#include "plot/data_reader.h"
#include "plot/split_items.h"

namespace {

bool readsParameter(const std::vector<FitParameter>& used, FitParameter p) {
    return std::find(used.begin(), used.end(), p) != used.end();
}

// The operands the lexer finds before the first character that ends the text for the
// evaluator: for texts the compiled form does not take, which may read a little less.
std::vector<bool> operandsOf(const char* text) {
    std::vector<bool> found(4, false);
    EvalContext context;
    context.cursor = text;
    for (nextToken(context); context.tokenKind != TokenKind::None; nextToken(context)) {
        if (context.tokenKind != TokenKind::Operand) continue;
        const char* t = context.token;
        if (std::strcmp(t, "k2") == 0) found[0] = true;
        else if (std::strcmp(t, "k3") == 0) found[1] = true;
        else if (std::strcmp(t, "k4") == 0) found[2] = true;
        else if (std::strcmp(t, "k") == 0 || std::strcmp(t, "z") == 0 || std::strcmp(t, "Z") == 0) found[3] = true;
    }
    return found;
}

std::string countText(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

const char* fitParameterName(FitParameter parameter) {
    switch (parameter) {
        case FitParameter::K2: return "k2";
        case FitParameter::K3: return "k3";
        case FitParameter::K4: return "k4";
        case FitParameter::K: break;
    }
    return "k";
}

bool fitParameterNamed(const std::string& name, FitParameter& parameter) {
    for (FitParameter p : allFitParameters) {
        if (name == fitParameterName(p)) {
            parameter = p;
            return true;
        }
    }
    return false;
}

std::vector<FitParameter> parametersUsedBy(const char* text) {
    std::vector<bool> found(4, false);
    CompiledExpression compiled;
    if (compileExpression(text, compiled)) {
        // Exactly what an evaluation reads: a left-over part of the text counts for nothing.
        for (const Step& step : compiled.steps) {
            if (step.code == StepCode::K2) found[0] = true;
            else if (step.code == StepCode::K3) found[1] = true;
            else if (step.code == StepCode::K4) found[2] = true;
            else if (step.code == StepCode::K) found[3] = true;
        }
    } else {
        found = operandsOf(text);
    }
    std::vector<FitParameter> used;
    for (int i = 0; i < 4; ++i) {
        if (found[i]) used.push_back(allFitParameters[i]);
    }
    return used;
}

int dataSetCount(const PlotSettings& settings) {
    std::string text = settings.functionText;
    if (!extractFunctionText(text)) return 0;
    ItemList sets;
    splitItems(text, false, sets);
    return static_cast<int>(sets.items.size());
}

FitRefusal prepareFit(const PlotSettings& settings, const FitRequest& request, FitProblem& problem, std::string& why) {
    problem = FitProblem{};
    std::string data = settings.functionText;
    if (settings.functionText.size() > inputTextLimit || !extractFunctionText(data)) {
        why = "The main input holds functions, not data: a fit needs x-y data pairs in the main input "
              "(no \"=\" in it) and the model as the comparison function.";
        return FitRefusal::NoData;
    }
    std::string comparison = settings.comparisonText;
    if (comparison.empty() || comparison.size() > inputTextLimit || extractFunctionText(comparison)) {
        why = "There is no comparison function to fit: write the model in the comparison input, "
              "for example c=k2*exp(k3*x).";
        return FitRefusal::NoModel;
    }
    ItemList models;
    splitItems(comparison, false, models);
    if (models.items.size() != 1 || models.items[0].empty()) {
        why = models.items.size() != 1
                  ? "The comparison input holds " + countText(static_cast<int>(models.items.size()), "function", "functions") +
                        ": a fit takes one model."
                  : "The comparison function is empty: there is no model to fit.";
        return FitRefusal::NoModel;
    }
    problem.model.assign(models.items[0]);
    problem.angleUnit = settings.angleUnit;
    problem.start.k = settings.sweep.minimum;
    problem.start.k2 = settings.fixed.k2;
    problem.start.k3 = settings.fixed.k3;
    problem.start.k4 = settings.fixed.k4;

    ItemList sets;
    splitItems(data, false, sets);
    problem.sets = static_cast<int>(sets.items.size());
    if (request.set < 0 || request.set > problem.sets) {
        why = "There is no data set " + std::to_string(request.set) + ": the data holds " +
              countText(problem.sets, "set", "sets") + ".";
        return FitRefusal::BadRequest;
    }

    const std::vector<FitParameter> used = parametersUsedBy(problem.model.c_str());
    // A swept k gives the model several curves, and no one of them is the model to fit.
    if (settings.sweep.steps > 1 && readsParameter(used, FitParameter::K)) {
        why = "The comparison function uses k, which the sweep varies (# k above 1): set # k to 1 or 0 "
              "to fit it.";
        return FitRefusal::BadRequest;
    }
    if (request.parametersGiven) {
        for (FitParameter p : request.parameters) {
            if (!readsParameter(used, p)) {
                why = std::string("The comparison function does not use ") + fitParameterName(p) + ": fitting it would change nothing.";
                return FitRefusal::BadRequest;
            }
            if (!readsParameter(problem.parameters, p)) problem.parameters.push_back(p);
        }
    } else {
        problem.parameters = used;
    }
    if (problem.parameters.empty()) {
        why = "There is nothing to fit: the comparison function uses none of k2, k3, k4 and k.";
        return FitRefusal::BadRequest;
    }

    for (int s = 0; s < problem.sets; ++s) {
        if (request.set != 0 && s != request.set - 1) continue;
        std::string_view set = sets.items[s];
        DataReader reader(set);
        for (int i = 0, n = countDataPairs(set); i < n; ++i) {
            double x = 0, y = 0;
            reader.readPair(x, y);
            if (!std::isfinite(x) || !std::isfinite(y)) {
                // 1E999 reads as an infinity: no model comes near it.
                why = "Data point " + std::to_string(i + 1) + " of set " + std::to_string(s + 1) +
                      " is too large to fit (beyond 1.8E308): " + shortestDecimal(x) + ", " + shortestDecimal(y) + ".";
                return FitRefusal::NoData;
            }
            problem.x.push_back(x);
            problem.y.push_back(y);
        }
    }
    const int p = static_cast<int>(problem.parameters.size());
    if (static_cast<int>(problem.x.size()) <= p) {
        why = "The fit needs more data points than parameters: " + countText(static_cast<int>(problem.x.size()), "point", "points") +
              " for " + countText(p, "parameter", "parameters") + ".";
        return FitRefusal::NoData;
    }
    why.clear();
    return FitRefusal::None;
}
