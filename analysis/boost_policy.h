// Boost.Math reports trouble by throwing unless told otherwise; the analysis wants values back,
// with not-a-number (or the bracket as it stands) where a routine cannot go on.
#pragma once

#include <boost/math/policies/policy.hpp>

namespace analysis_policy {
using namespace boost::math::policies;
using Quiet = policy<domain_error<ignore_error>, pole_error<ignore_error>, overflow_error<ignore_error>,
                     underflow_error<ignore_error>, evaluation_error<ignore_error>, rounding_error<ignore_error>,
                     indeterminate_result_error<ignore_error>>;
}  // namespace analysis_policy
