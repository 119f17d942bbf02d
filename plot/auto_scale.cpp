#include "plot/auto_scale.h"

#include <cmath>

#include "expr/evaluator.h"
#include "plot/drawing_watch.h"
#include "plot/number_format.h"
#include "plot/param_curves.h"
#include "plot/quiet_evaluation.h"

namespace {

// Brings v to one digit before the point (at most fifteen shifts), rounds it with roundToward
// there, shifts it back and keeps one significant digit.
template <typename Rounding>
double roundOneDigit(double v, Rounding roundToward) {
    if (!std::isfinite(v)) return v;
    int shifts = 0;
    double integerPart = std::trunc(v);
    if (integerPart != 0) {
        while (std::fabs(integerPart) > 9 && shifts < 15) {
            v /= 10;
            integerPart = std::trunc(v);
            ++shifts;
        }
        v = std::pow(10.0, shifts) * roundToward(v);
    } else {
        while (integerPart == 0 && shifts < 15) {
            v *= 10;
            integerPart = std::trunc(v);
            ++shifts;
        }
        v = std::pow(10.0, -shifts) * roundToward(v);
    }
    return roundToOneDigit(v);
}

}  // namespace

double roundUpOneDigit(double v) {
    return roundOneDigit(v, [](double a) { return std::ceil(a); });
}

double roundDownOneDigit(double v) {
    return roundOneDigit(v, [](double a) { return std::floor(a); });
}

bool autoScaleY(const ItemList& items, int angleUnit, const Sweep& sweep, const FixedParameters& fixed,
                double xMin, double xMax, double& yMin, double& yMax, const std::vector<CurveForm>* forms) {
    yMin = 0;
    yMax = 0;
    bool first = true;
    EvalContext context;
    double step = (xMax - xMin) / 20;
    auto take = [&](double y) {
        if (std::isnan(y)) return;
        if (first) {
            yMin = y;
            yMax = y;
            first = false;
        }
        if (y > yMax) yMax = roundUpOneDigit(y);
        if (y < yMin) yMin = roundDownOneDigit(y);
    };
    for (int p = 0; p < sweep.steps; ++p) {
        double k = sweepValue(sweep, p);
        for (std::size_t n = 0; n < items.items.size(); ++n) {
            std::string_view item = items.items[n];
            const CurveForm* form = forms != nullptr && n < forms->size() ? &(*forms)[n] : nullptr;
            if (form != nullptr && form->kind != CurveKind::Function) {
                double from = 0, to = 0;
                std::string problem;
                const bool traced = form->problem.empty() &&
                                    (form->kind == CurveKind::Param || form->kind == CurveKind::Polar) &&
                                    curveParameterRange(*form, angleUnit, k, fixed, from, to, problem);
                if (traced) {
                    QuietEvaluation quiet;
                    ParameterCurve curve{form, angleUnit, k, fixed};
                    for (int i = 0; i < autoScaleParameterSamples; ++i) {
                        double x = 0, y = 0;
                        errorReported = 0;
                        const double t = from + (to - from) * i / (autoScaleParameterSamples - 1);
                        if (parameterCurvePoint(curve, context, t, x, y)) take(y);
                    }
                }
                if (drawingCheckpoint(autoScaleSamplesPerCurve)) return false;
                continue;
            }
            // A scan of the X range: 21 samples, or fewer when the accumulated x passes xMax
            // first. The count is bounded: with an empty range, or one so far from 0 that the
            // step is lost in rounding, x would never pass xMax.
            double x = xMin;
            int sample = 0;
            for (; sample < autoScaleSamplesPerCurve && x <= xMax; ++sample) {
                double y = evaluateExpression(context, item.data(), angleUnit, x, k, fixed.k2, fixed.k3, fixed.k4);
                x += step;
                if (!std::isnan(y)) {
                    if (first) {
                        yMin = y;
                        yMax = y;
                        first = false;
                    }
                    if (y > yMax) yMax = roundUpOneDigit(y);
                    if (y < yMin) yMin = roundDownOneDigit(y);
                }
                if (step == 0) {  // an empty X range: one sample per curve
                    ++sample;
                    break;
                }
            }
            if (drawingCheckpoint(sample)) return false;
        }
    }
    return true;
}
