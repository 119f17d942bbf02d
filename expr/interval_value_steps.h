// One step of the interval runner on its stack of value enclosures (inside expr/ only). The
// interval runner and the slope runner (interval_slopes.cpp) both run their values through
// this, so the slope runner's values are the interval runner's to the bit. The functions live
// in an unnamed namespace: each runner's file gets its own copy, compiled into its loop.
#pragma once

#include <type_traits>

#include "expr/interval_enclosure.h"
#include "expr/interval_steps.h"
#include "expr/step_operators.h"

namespace interval_detail {
namespace {

Enclosure inputOf(ValueRange r) {
    Enclosure e;
    if (std::isnan(r.lo) || std::isnan(r.hi)) {
        e.addNaN();
    } else if (r.lo == r.hi && std::signbit(r.lo) == std::signbit(r.hi)) {
        e.addValue(r.lo);  // a point is held as the double runner would hold it (the marker too)
    } else {
        e.addRange(std::min(r.lo, r.hi), std::max(r.lo, r.hi));
    }
    return e;
}

// The plain arithmetic operators on two pieces, one of them a range.
void encloseArithmetic(StepCode code, Piece a, Piece b, Enclosure& out) {
    if (a.isNaN() || b.isNaN()) {
        out.addNaN();
        return;
    }
    bool nan = false;
    Range r{};
    switch (code) {
        case StepCode::Add: r = addRanges({a.lo, a.hi}, {b.lo, b.hi}, nan); break;
        case StepCode::Subtract: r = subtractRanges({a.lo, a.hi}, {b.lo, b.hi}, nan); break;
        default: r = multiplyRanges({a.lo, a.hi}, {b.lo, b.hi}, nan); break;
    }
    out.addRange(r.lo, r.hi);
    if (nan) out.addNaN();
}

double operatorAtPoint(StepCode code, double a, double b, int degrees) {
    switch (code) {
        case StepCode::Add: return a + b;
        case StepCode::Subtract: return a - b;
        case StepCode::Multiply: return a * b;
        case StepCode::Divide: return divideValues(a, b);
        case StepCode::Remainder: return remainderOf(a, b);
        case StepCode::Power: return powerValues(a, b);
        case StepCode::Factorial: return factorialValue(a);
        case StepCode::Hypotenuse: return hypotenuseValue(a, b);
        default: return arcTangentValue(a, b, degrees);
    }
}

void encloseOperator(StepCode code, Piece a, Piece b, int degrees, Enclosure& out, RunFlags& flags) {
    switch (code) {
        case StepCode::Add: case StepCode::Subtract: case StepCode::Multiply: encloseArithmetic(code, a, b, out); break;
        case StepCode::Divide: encloseDivide(a, b, out, flags); break;
        case StepCode::Remainder: encloseRemainder(a, b, out, flags); break;
        case StepCode::Power: enclosePower(a, b, out, flags); break;
        case StepCode::Factorial: encloseFactorial(a, out, flags); break;
        case StepCode::Hypotenuse: encloseHypotenuse(a, b, out); break;
        default: encloseArcTangent(a, b, degrees, out, flags); break;
    }
}

// One piece of numbers, neither the marker nor NaN beside it: the usual operand, whose step
// needs no walk over pieces.
bool isOnePiece(const Enclosure& e) { return e.hasValues() && !e.marker && !e.nan; }

Enclosure applyOperator(StepCode code, const Enclosure& a, const Enclosure& b, int degrees, RunFlags& flags) {
    Enclosure out;
    if (isOnePiece(a) && isOnePiece(b)) {
        const Piece pa{a.lo, a.hi}, pb{b.lo, b.hi};
        if (pa.isPoint() && pb.isPoint()) {
            out.addValue(operatorAtPoint(code, pa.lo, pb.lo, degrees));
        } else {
            encloseOperator(code, pa, pb, degrees, out, flags);
        }
        return out;
    }
    forEachPiece(a, [&](Piece pa) {
        forEachPiece(b, [&](Piece pb) {
            if (pa.isPoint() && pb.isPoint()) {
                out.addValue(operatorAtPoint(code, pa.lo, pb.lo, degrees));
            } else {
                encloseOperator(code, pa, pb, degrees, out, flags);
            }
        });
    });
    return out;
}

Enclosure applyBuiltin(Builtin function, const Enclosure& v, const Enclosure& b, int degrees, RunFlags& flags) {
    Enclosure out;
    if (isOnePiece(v) && isOnePiece(b) && !(Piece{v.lo, v.hi}.isPoint() && Piece{b.lo, b.hi}.isPoint())) {
        bool surelyError = false;
        encloseBuiltin(function, Piece{v.lo, v.hi}, Piece{b.lo, b.hi}, degrees, out, flags, surelyError);
        if (surelyError) flags.surelyError = true;
        return out;
    }
    bool everyPieceErrs = true;
    forEachPiece(v, [&](Piece pv) {
        forEachPiece(b, [&](Piece pb) {
            bool surelyError = false;
            if (pv.isPoint() && pb.isPoint()) {
                out.addValue(builtinAtPoint(function, pv.lo, pb.lo, degrees, surelyError));
                flags.mayError = flags.mayError || surelyError;
            } else {
                encloseBuiltin(function, pv, pb, degrees, out, flags, surelyError);
            }
            everyPieceErrs = everyPieceErrs && surelyError;
        });
    });
    if (everyPieceErrs) flags.surelyError = true;
    return out;
}

Enclosure negated(const Enclosure& e) {
    Enclosure out;
    forEachPiece(e, [&](Piece p) {
        if (p.isPoint()) {
            out.addValue(-p.lo);  // the marker negated is an ordinary tiny number
        } else {
            out.addRange(-p.hi, -p.lo);
        }
    });
    return out;
}

StepCode withoutConstant(StepCode code) {
    switch (code) {
        case StepCode::AddConstant: return StepCode::Add;
        case StepCode::SubtractConstant: return StepCode::Subtract;
        case StepCode::MultiplyConstant: return StepCode::Multiply;
        case StepCode::DivideConstant: return StepCode::Divide;
        default: return StepCode::Power;
    }
}

// The inputs as enclosures, made once a run.
struct ValueInputs {
    Enclosure x;
    const IntervalInputs* given;
};

// What the interval runner does between a step's value and its write: nothing, and its steps
// then compile as they did before there was anything to do.
struct NothingBeforeWrite {
    void operator()(const Enclosure&, const Enclosure&, const Enclosure&) const {}
};

// One step on the stack whose top is `top` (stack[0] is never used, as in the double runner):
// the operands are replaced by the result, as the double runner does. A step that computes
// shows beforeWrite its operands (the second one a constant, or 0 for a built-in of one
// argument; for "-" the operand twice) and its result while the operands are still in place.
template <typename BeforeWrite = NothingBeforeWrite>
[[gnu::always_inline]] inline void runValueStep(const Step& step, Enclosure*& top, const ValueInputs& inputs,
                                                RunFlags& flags, BeforeWrite&& beforeWrite = {}) {
    constexpr bool shown = !std::is_same_v<std::decay_t<BeforeWrite>, NothingBeforeWrite>;
    const int degrees = inputs.given->degrees;
    // Writes the result over the first operand, shown first where someone watches.
    auto write = [&](const Enclosure& a, const Enclosure& b, const Enclosure& out) {
        if constexpr (shown) beforeWrite(a, b, out);
        top[0] = out;
    };
    switch (step.code) {
        case StepCode::Constant:
            *++top = Enclosure{};
            top->addValue(step.constant);
            break;
        case StepCode::X: *++top = inputs.x; break;
        case StepCode::K: *++top = inputOf(inputs.given->k); break;
        case StepCode::K2: *++top = inputOf(inputs.given->k2); break;
        case StepCode::K3: *++top = inputOf(inputs.given->k3); break;
        case StepCode::K4: *++top = inputOf(inputs.given->k4); break;
        case StepCode::Y: *++top = inputOf(inputs.given->y); break;
        case StepCode::Add: case StepCode::Subtract: case StepCode::Multiply: case StepCode::Divide:
        case StepCode::Remainder: case StepCode::Power: case StepCode::Factorial:
        case StepCode::Hypotenuse: case StepCode::ArcTangent:
            --top;
            if constexpr (shown) {
                write(top[0], top[1], applyOperator(step.code, top[0], top[1], degrees, flags));
            } else {
                top[0] = applyOperator(step.code, top[0], top[1], degrees, flags);
            }
            break;
        case StepCode::Negate:
            if constexpr (shown) {
                write(top[0], top[0], negated(top[0]));
            } else {
                top[0] = negated(top[0]);
            }
            break;
        case StepCode::AddConstant: case StepCode::SubtractConstant: case StepCode::MultiplyConstant:
        case StepCode::DivideConstant: case StepCode::PowerConstant: {
            const StepCode code = withoutConstant(step.code);
            const double c = step.constant;
            if (isOnePiece(top[0]) && !std::isnan(c) && c != errorMarker) {
                // The usual case, without making the constant an enclosure first.
                const Piece p{top->lo, top->hi};
                Enclosure out;
                if (p.isPoint()) {
                    out.addValue(operatorAtPoint(code, p.lo, c, degrees));
                } else {
                    encloseOperator(code, p, Piece{c, c}, degrees, out, flags);
                }
                if constexpr (shown) {
                    Enclosure constant;
                    constant.addValue(c);
                    write(top[0], constant, out);
                } else {
                    top[0] = out;
                }
                break;
            }
            Enclosure constant;
            constant.addValue(step.constant);
            if constexpr (shown) {
                write(top[0], constant, applyOperator(code, top[0], constant, degrees, flags));
            } else {
                top[0] = applyOperator(code, top[0], constant, degrees, flags);
            }
            break;
        }
        case StepCode::Function: {
            Enclosure none;
            none.addValue(0.0);
            if constexpr (shown) {
                write(top[0], none, applyBuiltin(step.function, top[0], none, degrees, flags));
            } else {
                top[0] = applyBuiltin(step.function, top[0], none, degrees, flags);
            }
            break;
        }
        case StepCode::FunctionOfTwo:
            --top;
            if constexpr (shown) {
                write(top[0], top[1], applyBuiltin(step.function, top[0], top[1], degrees, flags));
            } else {
                top[0] = applyBuiltin(step.function, top[0], top[1], degrees, flags);
            }
            break;
    }
}

// The interval result of the enclosure left at the bottom of the stack.
IntervalResult resultOf(const Enclosure& value, const RunFlags& flags) {
    IntervalResult result;
    result.hasValues = value.hasValues();
    result.lo = result.hasValues ? value.lo : 0.0;
    result.hi = result.hasValues ? value.hi : 0.0;
    result.mayBeNaN = value.nan;
    result.mayBeErrorMarker = value.marker;
    result.mayRaiseError = flags.mayError;
    result.mayBeUndefined = result.mayBeNaN || result.mayBeErrorMarker || result.mayRaiseError;
    result.undefinedEverywhere = flags.surelyError || !result.hasValues;
    result.mayBeDiscontinuous = flags.jump;
    return result;
}

}  // namespace
}  // namespace interval_detail
