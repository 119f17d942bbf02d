// The arguments of qvtplot fit.
#pragma once

#include <string>
#include <vector>

#include "analysis/fit_problem.h"

struct FitOptions {
    std::vector<std::string> graphFiles;
    FitRequest request;           // --params k2,k3,...; --set N
    bool json = false;
    double timeLimitSeconds = 0;  // --time-limit; 0: none
};

// fit FILE... [--params k2,k3,...] [--set N] [--json] [--time-limit S], from argv[2] on. False
// with one line in problem when the arguments are not of that form: an unknown parameter, a set
// that is not a whole number from 1.
bool parseFitArguments(int argc, char** argv, FitOptions& options, std::string& problem);
