#include "analysis/definite_integral.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>

#include "analysis/boost_policy.h"

namespace {
constexpr unsigned maximumHalvings = 15;
constexpr double wantedRelativeError = 1e-12;
// After every halving, an error still above this share of the integral of |f| means no
// convergence: the integrand is infinite inside.
constexpr double divergentShare = 1e-6;
}  // namespace

DefiniteIntegral integrate(const AnalysedFunction& f, double a, double b) {
    DefiniteIntegral result;
    if (!std::isfinite(a) || !std::isfinite(b)) return result;
    if (a == b) {
        result.defined = true;
        return result;
    }
    bool undefined = false;
    auto integrand = [&](double x) {
        double y = f(x);
        if (std::isnan(y)) {
            undefined = true;
            return 0.0;
        }
        return y;
    };
    double error = 0, l1 = 0;
    double value = boost::math::quadrature::gauss_kronrod<double, 15, analysis_policy::Quiet>::integrate(
        integrand, a, b, maximumHalvings, wantedRelativeError, &error, &l1);
    if (undefined || !std::isfinite(value) || !std::isfinite(error)) return result;
    if (error > divergentShare * std::fabs(l1)) return result;
    result.defined = true;
    result.value = value;
    result.error = error;
    return result;
}
