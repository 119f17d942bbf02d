// The arguments of qvtplot analyze.
#pragma once

#include <string>
#include <vector>

struct AreaRequest {
    double from = 0;
    double to = 0;
};

struct AnalyzeOptions {
    std::vector<std::string> graphFiles;
    bool haveFrom = false, haveTo = false;
    double from = 0, to = 0;      // --from, --to: the x range instead of the graph's
    std::vector<double> at;       // --at: value and slope there
    std::vector<AreaRequest> areas;  // --area X1:X2
    bool json = false;
    double timeLimitSeconds = 0;  // --time-limit; 0: none
};

// analyze FILE... [--from X1] [--to X2] [--at X]... [--area X1:X2]... [--json]
// [--time-limit S], from argv[2]
// on. False with one line in problem when the arguments are not of that form, a number is not
// a decimal number, or --from is not below --to.
bool parseAnalyzeArguments(int argc, char** argv, AnalyzeOptions& options, std::string& problem);
