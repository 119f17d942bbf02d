#include "analysis/extremum_refinement.h"

#include <boost/math/tools/minima.hpp>
#include <charconv>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/boost_policy.h"
#include "analysis/ordered_doubles.h"

namespace {

constexpr int brentBits = 26;  // Boost's limit for double: half the mantissa
constexpr std::uintmax_t brentIterationCap = 60;
constexpr std::uintmax_t polishIterationCap = 40;
// An extremum whose |f| grows past this many times the sample's is an infinity.
constexpr double poleGrowth = 1e3;
// A hair beside the turn, as a share of the sample step: f there differs from the turn's
// value by far less than the turn's depth, unless the turn is the limit of a jump.
constexpr double besideShare = 1e-3;
// How far to either side of a turn f is looked at to confirm it, as a share of the bracket:
// well beyond where the turn is placed (about 1e-10 of it) and than rounding's staircase steps,
// well inside the turn's own bowl.
constexpr double confirmShare = 1e-4;

// The central difference of f around x with step h, or not-a-number where undefined.
double centralDifference(const AnalysedFunction& f, double x, double h) {
    double right = x + h, left = x - h;
    return (f(right) - f(left)) / (right - left);
}

// x with d significant decimal digits, as the double nearest to that decimal.
double withDigits(double x, int digits) {
    char text[40];
    auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, digits - 1).ptr;
    double rounded = x;
    std::from_chars(text, end, rounded);
    return rounded;
}

// Rounding leaves the difference exactly 0 on a short band around a turn, and every point of
// the band is as good as any other: the shortest decimal in it is the one a person reads
// (0 for x^2-10, 1 for x^3-3*x). The band is taken as the points near z where g is 0, probed
// at 0 and by halving over the number of digits (the rounding to more digits lies nearer z).
template <class G>
double shortestInFlatBand(G& g, double z, double a, double b, double lo, double hi) {
    // Beyond the probe [a, b] around z, the band reaches as far as doubling steps stay on it
    // (inside the turn's bracket): on a flat turn such as x^4+1 it is far wider than the probe.
    const double probe = b - a;
    for (double d = probe; a - d > lo && g(a - d) == 0; d *= 2) a -= d;
    for (double d = probe; b + d < hi && g(b + d) == 0; d *= 2) b += d;
    if (a <= 0 && b >= 0 && g(0) == 0) return 0;
    auto inBand = [&](double c) { return c >= a && c <= b && g(c) == 0; };
    int fewest = 1, most = 17;  // z itself at 17 digits is in the band
    while (fewest < most) {
        int middle = (fewest + most) / 2;
        if (inBand(withDigits(z, middle))) most = middle;
        else fewest = middle + 1;
    }
    double best = withDigits(z, most);
    return inBand(best) ? best : z;
}

// Where the central difference changes sign near x: where the rising side meets the falling
// one, which for a smooth turn is its x to within rounding. x itself when no change is found.
double polishByDifference(const AnalysedFunction& f, bool maximum, double x, double lo, double hi, double step) {
    const double h = step * 1e-3;
    bool undefined = false;
    auto g = [&](double u) {
        double v = centralDifference(f, u, h);
        if (std::isnan(v)) {
            undefined = true;
            return 0.0;
        }
        return v;
    };
    const double halfWidths[] = {std::fmax(1e-7 * std::fabs(x), 1e-4 * step), 1e-2 * step};
    for (double halfWidth : halfWidths) {
        double a = std::fmax(lo, x - halfWidth), b = std::fmin(hi, x + halfWidth);
        double ga = g(a), gb = g(b);
        if (undefined) return x;
        // Rising then falling for a maximum, falling then rising for a minimum.
        bool turns = maximum ? (ga >= 0 && gb <= 0) : (ga <= 0 && gb >= 0);
        if (!turns) continue;
        double z = ga == 0 ? a : b;
        if (ga != 0 && gb != 0) {
            // To adjacent doubles, unless the difference is found to be exactly 0 on the way.
            std::uintmax_t iterations = polishIterationCap;
            auto bracket = boost::math::tools::toms748_solve(
                g, a, b, ga, gb, [](double u, double v) { return adjacentOrEqual(u, v); }, iterations,
                analysis_policy::Quiet());
            if (undefined) return x;
            z = bracket.first;
            if (bracket.first != bracket.second && std::fabs(g(bracket.second)) < std::fabs(g(bracket.first)))
                z = bracket.second;
        }
        if (g(z) != 0) return z;
        double shortest = shortestInFlatBand(g, z, a, b, lo, hi);
        return undefined ? z : shortest;
    }
    return x;
}

}  // namespace

RefinedExtremum refineExtremum(const AnalysedFunction& f, bool maximum, double lo, double hi, double sampleY,
                               double step) {
    const double width = hi - lo;
    const double sign = maximum ? -1.0 : 1.0;
    // Brent works to a tolerance relative to its variable and an absolute one near its zero:
    // on the bracket scaled to [0, 1] both are relative to the bracket.
    auto objective = [&](double t) {
        double y = f(lo + t * width);
        return std::isnan(y) ? std::numeric_limits<double>::infinity() : sign * y;
    };
    std::uintmax_t iterations = brentIterationCap;
    auto best = boost::math::tools::brent_find_minima(objective, 0.0, 1.0, brentBits, iterations);
    double x = lo + best.first * width;
    double y = f(x);
    if (std::isnan(y)) return RefinedExtremum{ExtremumOutcome::Undefined, x, y};

    double polished = polishByDifference(f, maximum, x, lo, hi, step);
    if (polished != x) {
        double polishedY = f(polished);
        // Rounding may make the better placed point look a hair worse; more than that, and the
        // difference was misled.
        if (!std::isnan(polishedY) && sign * (polishedY - y) <= 8 * std::numeric_limits<double>::epsilon() * std::fabs(y)) {
            x = polished;
            y = polishedY;
        }
    }
    if (!(x > lo && x < hi)) return RefinedExtremum{ExtremumOutcome::NotInside, x, y};
    // Brent can stop on a slope: toward a pole where the function has a value of its own
    // (f(0) = 0 beside -1/|x|), f falls on and on, also in steps where rounding makes it a
    // staircase, and the point it settles on is no turn. A turn is no higher (no lower) than f
    // a little way to both sides.
    const double slack = 8 * std::numeric_limits<double>::epsilon() * std::fabs(y);
    const double probe = std::fmax(confirmShare * width, 4 * std::numeric_limits<double>::epsilon() * std::fabs(x));
    for (double side : {std::fmax(lo, x - probe), std::fmin(hi, x + probe)}) {
        const double ySide = f(side);
        if (!std::isnan(ySide) && sign * (ySide - y) < -slack) return RefinedExtremum{ExtremumOutcome::NotInside, x, y};
    }
    // The limit of a jump (atan(1/(x-0.3)) at 0.3) looks like a turn to the samples and to
    // Brent: a hair to one side f is on the other side of the jump.
    const double depth = std::fmin(std::fabs(y - f(lo)), std::fabs(y - f(hi)));
    const double hair = besideShare * step;
    for (double beside : {std::fmax(lo, x - hair), std::fmin(hi, x + hair)}) {
        double yBeside = f(beside);
        if (!std::isnan(yBeside) && std::fabs(yBeside - y) > 0.5 * depth) return RefinedExtremum{ExtremumOutcome::Jump, x, y};
    }
    bool awayFromZero = maximum ? y > 0 : y < 0;
    if (awayFromZero && std::fabs(y) > poleGrowth * std::fabs(sampleY)) return RefinedExtremum{ExtremumOutcome::Pole, x, y};
    return RefinedExtremum{ExtremumOutcome::Found, x, y};
}
