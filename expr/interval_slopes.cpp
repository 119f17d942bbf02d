// The slope runner: forward differentiation of the steps on ranges. Each slot of the stack holds
// the interval runner's value enclosure (the same step, interval_value_steps.h) and beside it a
// slope range, which the rules of slope_operators.cpp and slope_builtins.cpp compose.
//
// A point x is run as the range of the doubles on either side of it: its slopes then bound
// both one-sided derivatives, and the range's flags see a jump or an edge of the domain at the
// point itself (a comparison that ties, sqrt at 0, a pole of gamma), where a slope would mislead.
#include "expr/interval_slopes.h"

#include "expr/interval_value_steps.h"
#include "expr/slope_rules.h"

using namespace interval_detail;

namespace {

// The slope a step's value and its operands' kinds decide without the step's rule: true with
// `out` set, or false where the rule must tell.
bool settledWithoutRule(const Enclosure& result, Slope a, Slope b, bool outwardValue, Slope& out) {
    if (result.nan || (!result.hasValues() && !result.marker)) {
        out = unknownSlope();
        return true;
    }
    if (a.kind == SlopeKind::Constant && b.kind == SlopeKind::Constant) {
        out = constantSlope();
        return true;
    }
    // One value over the whole range (a comparison decided, "%" of operands that truncate to
    // the same whole numbers, an exponent of 0): an outward enclosure holds the exact values
    // too, so the function is constant there, whatever its operands do.
    if (outwardValue && !result.marker && result.lo == result.hi && std::isfinite(result.lo)) {
        out = constantSlope();
        return true;
    }
    if (a.kind == SlopeKind::Unknown || b.kind == SlopeKind::Unknown || result.marker) {
        out = unknownSlope();  // an operand without a slope, or a switch to the marker
        return true;
    }
    return false;
}

bool takesTwoOperands(StepCode code) {
    switch (code) {
        case StepCode::Add: case StepCode::Subtract: case StepCode::Multiply: case StepCode::Divide:
        case StepCode::Remainder: case StepCode::Power: case StepCode::Factorial: case StepCode::Hypotenuse:
        case StepCode::ArcTangent: case StepCode::FunctionOfTwo:
            return true;
        default:
            return false;
    }
}

struct SlopeRun {
    Slope slope;
    IntervalResult value;
};

// The steps over the box, whose x is a range of finite numbers, lo < hi.
SlopeRun runOverRange(const CompiledExpression& compiled, const IntervalInputs& box) {
    const ValueInputs given{inputOf(box.x), &box};
    const int degrees = box.degrees;
    // Two stacks beside each other, one for the program as in runIntervalSteps; slot i of the
    // one belongs to slot i of the other.
    static Enclosure values[compiledStackSize + 1];
    static Slope slopes[compiledStackSize + 1];
    Enclosure* top = values;
    RunFlags flags;
    const Slope constant = constantSlope();
    for (const Step& step : compiled.steps) {
        switch (step.code) {
            case StepCode::Constant: case StepCode::K: case StepCode::K2: case StepCode::K3: case StepCode::K4:
            case StepCode::Y:
                runValueStep(step, top, given, flags);
                slopes[top - values] = constant;
                break;
            case StepCode::X:
                runValueStep(step, top, given, flags);
                slopes[top - values] = Slope{1.0, 1.0, SlopeKind::Known};
                break;
            default:
                // The slope of the step from its operands, still in place, and its value.
                runValueStep(step, top, given, flags, [&](const Enclosure& a, const Enclosure& b, const Enclosure& out) {
                    Slope* slot = slopes + (top - values);  // the first operand's, where the result goes
                    const StepCode code = step.code;
                    const bool twoOperands = takesTwoOperands(code);
                    // "!" drops the operand after it.
                    const Slope sb = twoOperands && code != StepCode::Factorial ? slot[1] : constant;
                    // sqrt's enclosure is rounded to nearest: over a range of a few doubles it
                    // may be one value while the exact root still rises.
                    const bool rootNearest = code == StepCode::Function && step.function == Builtin::Sqrt;
                    Slope s;
                    if (!settledWithoutRule(out, slot[0], sb, !rootNearest, s)) {
                        if (code == StepCode::Negate) {
                            s = Slope{-slot[0].hi, -slot[0].lo, SlopeKind::Known};
                        } else if (code == StepCode::Function || code == StepCode::FunctionOfTwo) {
                            s = builtinSlope(step.function, {a, slot[0]}, {b, sb}, out, degrees);
                        } else {
                            const StepCode op = twoOperands ? code : withoutConstant(code);
                            s = operatorSlope(op, {a, slot[0]}, {b, sb}, out, degrees);
                        }
                    }
                    s.valueRoundedToNearest = rootNearest && s.kind != SlopeKind::Constant;
                    *slot = s;
                });
                break;
        }
    }
    return SlopeRun{slopes[1], resultOf(values[1], flags)};
}

}  // namespace

SlopeResult runIntervalSlopes(const CompiledExpression& compiled, const IntervalInputs& inputs) {
    SlopeResult result;
    const double lo = std::min(inputs.x.lo, inputs.x.hi), hi = std::max(inputs.x.lo, inputs.x.hi);
    const bool point = lo == hi;  // [-0, +0] too: one real number
    IntervalInputs box = inputs;
    box.x = point ? ValueRange{nextBelow(lo), nextAbove(lo)} : ValueRange{lo, hi};
    if (compiled.steps.empty() || std::isnan(inputs.x.lo) || std::isnan(inputs.x.hi) || !std::isfinite(box.x.lo) ||
        !std::isfinite(box.x.hi)) {
        result.value = runIntervalSteps(compiled, inputs);  // NaN, an infinite x: no slope
        return result;
    }
    const SlopeRun run = runOverRange(compiled, box);
    result.value = point ? runIntervalSteps(compiled, inputs) : run.value;
    const IntervalResult& ranged = run.value;
    result.known = run.slope.kind != SlopeKind::Unknown && ranged.hasValues && !ranged.mayBeUndefined &&
                   !ranged.mayBeDiscontinuous && !result.value.mayBeUndefined;
    if (result.known) {
        result.lo = run.slope.lo;
        result.hi = run.slope.hi;
    }
    return result;
}
