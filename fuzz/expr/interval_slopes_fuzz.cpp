// Feeds arbitrary bytes, as one function text, to the slope runner and holds it to the double
// runner by the mean value theorem: over boxes of x (and sometimes k) around the places where
// functions turn, jump or end, wherever the runner gives a slope, every secant
// (f(q) - f(p)) / (q - p) of the double runner between two points of the box must lie in it, but
// for the double runner's rounding at p and q. That rounding is bounded by the interval runner
// over a few doubles around each point: its enclosure holds the exact value and the double
// runner's both. Where there is a slope, no point of the box may be undefined; the value must be
// the interval runner's to the bit. Any miss is a finding. The boxes and points come from a
// generator seeded by the text, so a finding replays.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "expr/builtins.h"
#include "expr/evaluator.h"
#include "expr/interval_slopes.h"
#include "expr/outward_rounding.h"
#include "fuzz/expr/random_boxes.h"
#include "platform/testing_dialogs.h"

namespace {

constexpr double centres[] = {
    0.0, 1.0, -1.0, 0.5, 1.5707963267948966, -1.5707963267948966, 3.141592653589793, 90.0, -90.0, 180.0,
    270.0, 1.4616321449683623, 0.4616321449683623, 170.0, -2.0, -3.0, 0.7, 2.5, -0.3, 10.0, 1e-300, 709.78,
};
constexpr double halfWidths[] = {0.0, 1e-12, 1e-6, 1e-3, 0.01, 0.1, 0.3, 1.0, 4.0, 50.0};

[[noreturn]] void finding(const char* what, const char* text, const IntervalInputs& in, double k, const SlopeResult& s,
                          double p, double q, double secant, double slack) {
    std::fprintf(stderr,
                 "interval_slopes_fuzz: %s\n  text \"%s\" degrees %d\n  x in [%.17g, %.17g], k in [%.17g, %.17g]\n"
                 "  slope known %d [%.17g, %.17g]\n  at k = %.17g between x = %.17g and %.17g the secant is %.17g "
                 "(rounding allows %.3g)\n",
                 what, text, in.degrees, in.x.lo, in.x.hi, in.k.lo, in.k.hi, s.known, s.lo, s.hi, k, p, q, secant, slack);
    std::abort();
}

ValueRange boxAround(std::mt19937_64& random) { return boxFrom(centres, halfWidths, random); }

bool sameResult(const IntervalResult& a, const IntervalResult& b) {
    return std::memcmp(&a.lo, &b.lo, sizeof(double)) == 0 && std::memcmp(&a.hi, &b.hi, sizeof(double)) == 0 &&
           a.hasValues == b.hasValues && a.mayBeNaN == b.mayBeNaN && a.mayBeErrorMarker == b.mayBeErrorMarker &&
           a.mayRaiseError == b.mayRaiseError && a.mayBeUndefined == b.mayBeUndefined &&
           a.undefinedEverywhere == b.undefinedEverywhere && a.mayBeDiscontinuous == b.mayBeDiscontinuous;
}

struct Sample {
    double value;
    double rounding;  // how far the double runner's value may be from the exact one
    bool defined;
};

// The double runner at x (at k), and the width of the interval runner's enclosure over the
// doubles around x, which holds both the exact value and the double runner's.
Sample sampleAt(const char* text, const CompiledExpression& compiled, const IntervalInputs& in, const IntervalResult& box,
                double x, double k) {
    EvalContext context;
    errorReported = 0;
    Sample s{};
    {
        const SilentDomainErrors silent;
        s.value = runCompiledExpression(compiled, context, text, in.degrees, x, k, in.k2.lo, in.k3.lo, in.k4.lo);
    }
    const bool error = errorReported != 0;
    s.defined = !error && !std::isnan(s.value) && s.value != errorMarker;
    errorReported = 0;
    IntervalInputs around = in;
    // A few doubles each way: sqrt's enclosure, rounded to nearest, may be one double over
    // fewer, and subnormal results round by whole units of the smallest one.
    constexpr double epsilon = std::numeric_limits<double>::epsilon(), tiniest = std::numeric_limits<double>::denorm_min();
    const double reach = 8.0 * epsilon * std::fabs(x) + 4.0 * tiniest;
    around.x = {x - reach, x + reach};
    around.k = pointRange(k);
    const IntervalResult r = runIntervalSteps(compiled, around);
    // Beside it, a few units of 1's last place: the special functions' closed forms near their
    // zeros (F(x, 1) = atanh(sin x) at tiny x) err by that much, more than their enclosures
    // allow relative to their values.
    s.rounding = r.hasValues && !r.mayBeUndefined ? r.hi - r.lo + 4.0 * (epsilon + tiniest)
                                                  : std::numeric_limits<double>::infinity();
    // A number that merely equals the marker (a sum or product with it, tiny numbers) may come
    // out where the box's numbers reach it; it is a number then, as it is to the interval runner.
    if (s.value == errorMarker && !error && !box.mayBeErrorMarker && box.hasValues && box.lo <= s.value &&
        s.value <= box.hi)
        s.defined = true;
    return s;
}

void checkBox(const char* text, const CompiledExpression& compiled, const IntervalInputs& in, std::mt19937_64& random) {
    const SlopeResult s = runIntervalSlopes(compiled, in);
    if (!sameResult(s.value, runIntervalSteps(compiled, in))) finding("a value that is not the interval runner's", text, in, 0, s, 0, 0, 0, 0);
    if (!s.known) return;
    if (!(s.lo <= s.hi)) finding("an empty or NaN slope", text, in, 0, s, 0, 0, 0, 0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 12; ++i) {
        const double k = pointIn(in.k, unit(random));
        double p = i == 0 ? in.x.lo : pointIn(in.x, unit(random));
        double q = i == 0 ? in.x.hi : pointIn(in.x, unit(random));
        if (p > q) std::swap(p, q);
        const Sample a = sampleAt(text, compiled, in, s.value, p, k);
        if (!a.defined) finding("a slope where the function is undefined", text, in, k, s, p, p, a.value, 0);
        if (!(q > p)) continue;
        const Sample b = sampleAt(text, compiled, in, s.value, q, k);
        if (!b.defined) finding("a slope where the function is undefined", text, in, k, s, q, q, b.value, 0);
        if (!std::isfinite(a.value) || !std::isfinite(b.value)) continue;  // an overflow
        constexpr double epsilon = std::numeric_limits<double>::epsilon();
        const double secant = (b.value - a.value) / (q - p);
        if (!std::isfinite(secant)) continue;
        const double slack = (a.rounding + b.rounding + 4.0 * epsilon * (std::fabs(a.value) + std::fabs(b.value))) / (q - p);
        const double lo = s.lo - (slack + 8.0 * epsilon * std::fabs(s.lo));
        const double hi = s.hi + (slack + 8.0 * epsilon * std::fabs(s.hi));
        if (!(lo <= secant && secant <= hi)) finding("a secant outside the slope", text, in, k, s, p, q, secant, slack);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_hooks::enableMessageBoxHook(true);  // the double runner's boxes go nowhere
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // k is held fixed over a box, or a range of fixed values (the slope holds for each).
    return checkRandomBoxes(data, size, 4, boxAround, checkBox);
}
