// Feeds arbitrary bytes, as one function text, to the interval runner and holds it to the double
// runner: for boxes of x (and sometimes k) around the places where functions turn, jump or end
// (0, the poles of tan and gamma, the domain edges, 170 for "!", the 32-bit edges of "%"), at
// many points of each box the double runner's result must lie inside the interval result, or the
// result must say why it may not: NaN, the error marker, a domain error. Where the result says
// the function is undefined everywhere, every point must be. Any miss is a finding. The boxes
// and points come from a generator seeded by the text, so a finding replays.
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
#include "expr/interval_steps.h"
#include "fuzz/expr/random_boxes.h"
#include "platform/testing_dialogs.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

constexpr double centres[] = {
    0.0, 1.0, -1.0, 0.5, 1.5707963267948966, -1.5707963267948966, 3.141592653589793, 90.0, -90.0, 180.0,
    270.0, 1.4616321449683623, 0.4616321449683623, 170.0, -2.0, -3.0, 2147483647.5, -2147483648.5,
    1e154, -1.3407807929942596e154, 709.78, -745.0, 1e-300, 4.9e-324, 1e308, -1e308,
};
constexpr double halfWidths[] = {0.0, 1e-300, 1e-12, 1e-6, 0.01, 0.3, 1.0, 4.0, 50.0, 1e4, 1e12, 1e300, inf};

[[noreturn]] void finding(const char* what, const char* text, const IntervalInputs& in, double x, double k,
                          double value, const IntervalResult& r) {
    std::fprintf(stderr,
                 "interval_enclosure_fuzz: %s\n  text \"%s\" degrees %d\n  x in [%.17g, %.17g], k in [%.17g, %.17g]\n"
                 "  at x = %.17g, k = %.17g the double runner gives %.17g\n  interval result [%.17g, %.17g] values %d "
                 "nan %d marker %d error %d everywhere %d\n",
                 what, text, in.degrees, in.x.lo, in.x.hi, in.k.lo, in.k.hi, x, k, value, r.lo, r.hi, r.hasValues,
                 r.mayBeNaN, r.mayBeErrorMarker, r.mayRaiseError, r.undefinedEverywhere);
    std::abort();
}

ValueRange boxAround(std::mt19937_64& random) { return boxFrom(centres, halfWidths, random); }

void checkBox(const char* text, const CompiledExpression& compiled, const IntervalInputs& in, std::mt19937_64& random) {
    const IntervalResult r = runIntervalSteps(compiled, in);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 24; ++i) {
        const double x = i == 0 ? in.x.lo : i == 1 ? in.x.hi : pointIn(in.x, unit(random));
        const double k = i < 2 ? in.k.lo : pointIn(in.k, unit(random));
        EvalContext context;
        errorReported = 0;
        double value;
        {
            const SilentDomainErrors silent;
            value = runCompiledExpression(compiled, context, text, in.degrees, x, k, in.k2.lo, in.k3.lo, in.k4.lo);
        }
        const bool error = errorReported != 0;
        errorReported = 0;
        if (error && !r.mayRaiseError) finding("a domain error the result does not allow", text, in, x, k, value, r);
        const bool undefined = error || std::isnan(value) || value == errorMarker;
        if (r.undefinedEverywhere && !undefined) finding("a value where the result says undefined everywhere", text, in, x, k, value, r);
        if (std::isnan(value)) {
            if (!r.mayBeNaN) finding("a NaN the result does not allow", text, in, x, k, value, r);
        } else if (!(r.hasValues && r.lo <= value && value <= r.hi) && !(value == errorMarker && r.mayBeErrorMarker)) {
            finding("a value outside the result", text, in, x, k, value, r);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_hooks::enableMessageBoxHook(true);  // the double runner's boxes go nowhere
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return checkRandomBoxes(data, size, 3, boxAround, checkBox);
}
