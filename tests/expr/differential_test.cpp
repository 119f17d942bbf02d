// The evaluator against the same formulas written in C++: equal to the bit over a sweep of x.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "expr/evaluator.h"
#include "specfun/specfun.h"

namespace {

// Evaluates a table of texts at 2001 values of x from -5 to 5 and compares each result, bit for
// bit, with a C++ lambda for the same formula. The k constants go to evaluateExpression as
// parameters and are read directly by the lambdas, so both sides use the same values. The lambdas
// must keep the evaluator's order of operations, since a regrouping that is equal in algebra can
// round differently.
constexpr double pi = 3.141592653589793;
constexpr double k = 0.35, k2 = 2.0, k3 = -1.5, k4 = 0.25;

struct Formula {
    const char* text;
    int degrees;
    std::function<double(double)> inCpp;  // the language's rules spelled out: x^r is pow(x, r)
};

// Zero and the negative whole numbers come back unchanged: -2 gives -2, while -2.5 goes to
// gammaFunction.
double gammaBuiltin(double v) { return (v > 0.0 || v != std::trunc(v)) ? gammaFunction(v) : v; }

const Formula formulas[] = {
    {"x^2-10", 0, [](double x) { return std::pow(x, 2.0) - 10.0; }},
    {"5*sin(x-.2)", 0, [](double x) { return 5.0 * std::sin(x - 0.2); }},
    {"x^3-2*x^2+x-1", 0,
     [](double x) { return std::pow(x, 3.0) - 2.0 * std::pow(x, 2.0) + x - 1.0; }},
    {"sqrt(abs(x))*cos(x)", 0, [](double x) { return std::sqrt(std::fabs(x)) * std::cos(x); }},
    {"2E-3*x^2+1.5E+1", 0, [](double x) { return 2e-3 * std::pow(x, 2.0) + 15.0; }},
    {"-x^2/(1+x'k2)", 0,
     [](double x) { return std::pow(-x, 2.0) / (1.0 + std::sqrt(x * x + k2 * k2)); }},
    {"lt(x,0)*x+gte(x,0)*exp(-x*k)", 0,
     [](double x) { return (x < 0.0 ? 1.0 : 0.0) * x + (x >= 0.0 ? 1.0 : 0.0) * std::exp(-x * k); }},
    {"sin(x*30)+atan(x)+x\\k4", 1,
     [](double x) {
         return std::sin(x * 30.0 * pi / 180.0) + std::atan(x) * 180.0 / pi +
                std::atan2(x, k4) * 180.0 / pi;
     }},
    {"k3*(x+k)^2%3", 0,
     [](double x) {
         // The remainder applies to the whole product k3*p, truncated first: at x = 5 it is about
         // -42.9, so -42 % 3 gives 0.
         const double p = std::pow(x + k, 2.0);
         const double a = std::trunc(k3 * p);
         return static_cast<double>(static_cast<int>(a) % 3);
     }},
    {"gamma(x)+sn(x,k)*F(x,0.7)", 0,
     [](double x) { return gammaBuiltin(x) + jacobiSn(x, k) * ellipticF(x, 0.7); }},
    {"(x+1)/(x-1)", 0,
     [](double x) { const double d = x - 1.0; return d == 0.0 ? 0.0 : (x + 1.0) / d; }},
};

TEST(Differential, EvaluatorAgreesWithCppToTheBit) {
    EvalContext context;
    for (const Formula& f : formulas) {
        for (int i = 0; i <= 2000; ++i) {
            const double x = -5.0 + i * 0.005;
            const double ours = evaluateExpression(context, f.text, f.degrees, x, k, k2, k3, k4);
            double expected = f.inCpp(x);
            // The lambda returns 0 at the pole as a placeholder; the evaluator gives the marker
            // there.
            if (std::string_view(f.text) == "(x+1)/(x-1)" && x - 1.0 == 0.0) expected = errorMarker;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(expected))
                << f.text << " at x = " << x << ": " << ours << " vs " << expected;
        }
    }
}

}  // namespace
