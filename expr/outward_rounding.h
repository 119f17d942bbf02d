// A rounding policy for Boost.Interval that needs no rounding mode: each operation is done in
// the default round-to-nearest, its exact error found with an error-free transformation (the
// sum's by TwoSum, a product's, quotient's or square root's by a fused multiply-add), and the
// result stepped one unit outward only where the error points that way. Boost's own policy
// switches the processor's rounding mode, which GCC 12 and clang 14 at -O2 do not respect even
// with -frounding-math: they compute the operation once, before the switch.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace interval_detail {

// The neighbouring double toward -inf and toward +inf, as std::nextafter gives them (NaN stays
// NaN, either zero steps to the smallest subnormal), without its library call: the interval
// runner steps every bound it rounds.
inline double nextBelow(double v) {
    if (std::isnan(v) || v == -std::numeric_limits<double>::infinity()) return v;
    if (v == 0.0) return -std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0.0 ? bits - 1 : bits + 1);
}
inline double nextAbove(double v) {
    if (std::isnan(v) || v == std::numeric_limits<double>::infinity()) return v;
    if (v == 0.0) return std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0.0 ? bits + 1 : bits - 1);
}

struct OutwardRounding {
    static constexpr double inf = std::numeric_limits<double>::infinity();
    static constexpr double largest = std::numeric_limits<double>::max();
    // Below this a product's or quotient's residual may itself be rounded: both ways then.
    static constexpr double tiny = 1e-290;

    void init() {}
    template <class U> double conv_down(const U& v) { return static_cast<double>(v); }
    template <class U> double conv_up(const U& v) { return static_cast<double>(v); }

    // exactSign: the sign of (exact result - rounded result), or 2 when not known.
    static double below(double r, int exactSign) { return exactSign < 0 || exactSign == 2 ? nextBelow(r) : r; }
    static double above(double r, int exactSign) { return exactSign > 0 || exactSign == 2 ? nextAbove(r) : r; }
    static int signOf(double e) { return e > 0.0 ? 1 : e < 0.0 ? -1 : 0; }

    // An infinite result of finite operands overflowed: the exact value is finite.
    static bool overflowed(double r, double x, double y) { return std::isinf(r) && std::isfinite(x) && std::isfinite(y); }
    static double overflowDown(double r) { return r > 0.0 ? largest : r; }
    static double overflowUp(double r) { return r < 0.0 ? -largest : r; }

    static int sumError(double x, double y, double s) {
        const double bb = s - x;
        return signOf((x - (s - bb)) + (y - bb));
    }
    static int productError(double x, double y, double p) {
        if (std::fabs(p) < tiny) return p == 0.0 && (x == 0.0 || y == 0.0) ? 0 : 2;
        return signOf(std::fma(x, y, -p));
    }
    static int quotientError(double x, double y, double q) {
        if (std::isinf(x) || std::isinf(y)) return 0;
        if (std::fabs(q) < tiny) return q == 0.0 && x == 0.0 ? 0 : 2;
        const double r = std::fma(-q, y, x);  // x - q*y, exact
        return signOf(r) * signOf(y);
    }

    double add_down(double x, double y) {
        const double s = x + y;
        if (!std::isfinite(s)) return overflowed(s, x, y) ? overflowDown(s) : s;
        return below(s, sumError(x, y, s));
    }
    double add_up(double x, double y) {
        const double s = x + y;
        if (!std::isfinite(s)) return overflowed(s, x, y) ? overflowUp(s) : s;
        return above(s, sumError(x, y, s));
    }
    double sub_down(double x, double y) { return add_down(x, -y); }
    double sub_up(double x, double y) { return add_up(x, -y); }
    double mul_down(double x, double y) {
        const double p = x * y;
        if (!std::isfinite(p)) return overflowed(p, x, y) ? overflowDown(p) : p;
        return below(p, productError(x, y, p));
    }
    double mul_up(double x, double y) {
        const double p = x * y;
        if (!std::isfinite(p)) return overflowed(p, x, y) ? overflowUp(p) : p;
        return above(p, productError(x, y, p));
    }
    double div_down(double x, double y) {
        const double q = x / y;
        if (!std::isfinite(q)) return overflowed(q, x, y) && y != 0.0 ? overflowDown(q) : q;
        return below(q, quotientError(x, y, q));
    }
    double div_up(double x, double y) {
        const double q = x / y;
        if (!std::isfinite(q)) return overflowed(q, x, y) && y != 0.0 ? overflowUp(q) : q;
        return above(q, quotientError(x, y, q));
    }
    double sqrt_down(double x) {
        const double s = std::sqrt(x);
        if (!std::isfinite(s) || s == 0.0) return s;
        return below(s, s < tiny ? 2 : signOf(std::fma(-s, s, x)));
    }
    double sqrt_up(double x) {
        const double s = std::sqrt(x);
        if (!std::isfinite(s) || s == 0.0) return s;
        return above(s, s < tiny ? 2 : signOf(std::fma(-s, s, x)));
    }
    double median(double x, double y) { return (x + y) / 2; }
    double int_down(double x) { return std::floor(x); }
    double int_up(double x) { return std::ceil(x); }
};

}  // namespace interval_detail
