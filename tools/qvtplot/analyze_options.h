// The arguments of qvtplot analyze (its graph files are CommandLine::graphFiles, its time limit
// CommandLine::timeLimitSeconds).
#pragma once

#include <vector>

struct AreaRequest {
    double from = 0;
    double to = 0;
};

struct AnalyzeOptions {
    bool haveFrom = false, haveTo = false;
    double from = 0, to = 0;      // --from, --to: the x range instead of the graph's
    std::vector<double> at;       // --at: value and slope there
    std::vector<AreaRequest> areas;  // --area X1:X2
    bool json = false;
};
