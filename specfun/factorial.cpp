// factorial: x! = Γ(x + 1) for a real argument.
//
// Method: multiply down by x, x − 1, ... while above 1, then finish with gammaFunction of the
// remainder plus 1. For a whole number that argument is exactly 2, where gammaFunction returns
// exactly 1, so n! is the plain floating-point product n · (n − 1) · … · 2.
// Domain: x > −1 (the operator calls it for 0 ≤ x ≤ 170).
// Outside it: whatever gammaFunction gives at x + 1 (NaN at the poles). Above 200 the product
// has overflowed for certain, so +infinity is returned without running the loop (which would
// never end for huge x, where x − 1 == x).
// Checked: whole numbers up to 20 against exact integers, 170! and fractional arguments against
// mpmath's factorial at 50-digit precision.
#include "specfun/factorial.h"

#include <limits>

#include "specfun/gamma_function.h"

namespace {
constexpr double overflowArgument = 200.0;
}

double factorial(double x) {
    if (x == 0.0) return 1.0;
    if (x > overflowArgument) return std::numeric_limits<double>::infinity();

    double product = 1.0;
    while (x > 1.0) {
        product = product * x;
        x = x - 1.0;
    }
    return gammaFunction(x + 1.0) * product;
}
