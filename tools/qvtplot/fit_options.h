// The arguments of qvtplot fit (its graph files are CommandLine::graphFiles, its time limit
// CommandLine::timeLimitSeconds).
#pragma once

#include "analysis/fit_problem.h"

struct FitOptions {
    FitRequest request;  // --params k2,k3,...; --set N
    bool json = false;
};
