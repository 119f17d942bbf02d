#include "plot/curve_calculus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Simpson over [a, b] again as two halves, each checked the same way; `whole` is the rule
// over the whole piece, fm the value at its middle.
double refinedSimpson(const QuietCurve& f, double a, double b, double fa, double fm, double fb, double whole,
                      double tolerance, int depth) {
    const double m = 0.5 * (a + b);
    const double left = 0.5 * (a + m), right = 0.5 * (m + b);
    const double fl = f(left), fr = f(right);
    if (std::isnan(fl) || std::isnan(fr)) return notANumber;
    const double leftPart = (m - a) / 6 * (fa + 4 * fl + fm);
    const double rightPart = (b - m) / 6 * (fm + 4 * fr + fb);
    const double difference = leftPart + rightPart - whole;
    if (std::fabs(difference) <= 15 * tolerance) return leftPart + rightPart + difference / 15;
    // A piece that no longer halves in doubles, or one halved this deep without settling,
    // holds a pole (or something no drawing can tell from one).
    if (depth >= maximumHalvings || !(a < left && left < m && m < right && right < b)) return notANumber;
    // The tolerance stays the same for the halves: a jump's share shrinks with each halving
    // and settles, a pole's does not.
    double l = refinedSimpson(f, a, m, fa, fl, fm, leftPart, tolerance, depth + 1);
    if (std::isnan(l)) return notANumber;
    double r = refinedSimpson(f, m, b, fm, fr, fb, rightPart, tolerance, depth + 1);
    return l + r;
}
// The two-point Gauss rule, which takes no value at the ends.
double gaussTwoPoints(const QuietCurve& f, double a, double b) {
    const double middle = 0.5 * (a + b), offset = 0.5 * (b - a) / std::sqrt(3.0);
    return (b - a) / 2 * (f(middle - offset) + f(middle + offset));
}

// A piece whose end at a (or at b) has no value, such as 1/sqrt(x) at 0: it is taken apart
// toward that end in halves, each by a rule that does not evaluate its ends. The halves of an
// integrable singularity shrink below the tolerance; those of a pole (ln 2 each for 1/x) never
// do, and the piece has no value.
// a < b.
double towardMissingEnd(const QuietCurve& f, double a, double b, bool missingAtA, double tolerance) {
    double near = missingAtA ? a : b, far = missingAtA ? b : a;
    double sum = 0;
    for (int halving = 0; halving < 4 * maximumHalvings; ++halving) {
        const double middle = 0.5 * (near + far);
        if (middle == near || middle == far) break;
        const double part = middle < far ? gaussTwoPoints(f, middle, far) : gaussTwoPoints(f, far, middle);
        if (std::isnan(part)) return notANumber;
        sum += part;
        if (std::fabs(part) <= tolerance) return sum;
        far = middle;
    }
    return notANumber;
}
}  // namespace

double QuietCurve::operator()(double x) const {
    ++evaluations;
    if (text == nullptr) return notANumber;  // no function of x: a curve of another form
    errorReported = 0;
    double y = evaluateExpression(*context, text, angleUnit, x, k, fixed.k2, fixed.k3, fixed.k4);
    if (errorReported || y == errorMarker || !std::isfinite(y)) return notANumber;
    return y;
}

double centralSlope(const QuietCurve& f, double x, double scale) {
    const double h = std::cbrt(std::numeric_limits<double>::epsilon()) * std::max(std::fabs(x), std::fabs(scale));
    if (!(h > 0) || !std::isfinite(h)) return notANumber;
    // The step as the doubles hold it, so that the difference is divided by the true width.
    const double above = x + h, below = x - h;
    const double fa = f(above), fb = f(below);
    if (std::isnan(fa) || std::isnan(fb)) return notANumber;
    const double slope = (fa - fb) / (above - below);
    return std::isfinite(slope) ? slope : notANumber;
}

double pieceIntegral(const QuietCurve& f, double a, double b, double fa, double fb, double tolerance) {
    if (a == b) return 0;  // two samples in one column, where the curve may have no value
    if (std::isnan(fa) && std::isnan(fb)) return notANumber;
    if (std::isnan(fa) || std::isnan(fb)) {
        if (b < a) return -towardMissingEnd(f, b, a, std::isnan(fb), tolerance);
        return towardMissingEnd(f, a, b, std::isnan(fa), tolerance);
    }
    if (b < a) return -pieceIntegral(f, b, a, fb, fa, tolerance);  // a reversed X range
    if (!(b > a)) return 0;
    const double m = 0.5 * (a + b);
    const double fm = f(m);
    if (std::isnan(fm)) return notANumber;
    const double simpson = (b - a) / 6 * (fa + 4 * fm + fb);
    // Most pieces of a smooth curve end here: Simpson and the trapezoids agree closely.
    const double trapezoids = (b - a) / 4 * (fa + 2 * fm + fb);
    if (std::fabs(simpson - trapezoids) <= tolerance) return simpson;
    return refinedSimpson(f, a, b, fa, fm, fb, simpson, tolerance, 0);
}
