#include "tools/qvtplot/fit_options.h"

#include <algorithm>

#include "tools/qvtplot/time_limit.h"

namespace {

// "k2,k3": names of the parameters, each once.
bool readParameters(const std::string& text, std::vector<FitParameter>& parameters, std::string& problem) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        FitParameter p;
        if (!fitParameterNamed(name, p)) {
            problem = "--params takes k2, k3, k4 and k, not '" + name + "'";
            return false;
        }
        if (std::find(parameters.begin(), parameters.end(), p) != parameters.end()) {
            problem = "--params names " + name + " twice";
            return false;
        }
        parameters.push_back(p);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// A whole number from 1, digits only.
bool readSet(const std::string& text, int& set) {
    if (text.empty() || text.size() > 6) return false;
    set = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        set = set * 10 + (c - '0');
    }
    return set >= 1;
}

}  // namespace

bool parseFitArguments(int argc, char** argv, FitOptions& options, std::string& problem) {
    bool optionsEnded = false;
    bool haveSet = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.graphFiles.push_back(arg);
            continue;
        }
        if (arg == "--json") {
            options.json = true;
            continue;
        }
        if (arg == "--time-limit") {
            if (options.timeLimitSeconds > 0) problem = "--time-limit given twice";
            else if (i + 1 >= argc) problem = "--time-limit needs a number of seconds";
            else problem = readTimeLimitValue(argv[++i], options.timeLimitSeconds);
            if (!problem.empty()) return false;
            continue;
        }
        if (arg == "--params") {
            if (options.request.parametersGiven) problem = "--params given twice";
            else if (i + 1 >= argc) problem = "--params needs names such as k2,k3";
            if (!problem.empty()) return false;
            options.request.parametersGiven = true;
            if (!readParameters(argv[++i], options.request.parameters, problem)) return false;
            continue;
        }
        if (arg == "--set") {
            if (haveSet) problem = "--set given twice";
            else if (i + 1 >= argc) problem = "--set needs the number of a data set";
            if (!problem.empty()) return false;
            haveSet = true;
            const std::string value = argv[++i];
            if (!readSet(value, options.request.set)) {
                problem = "--set needs the number of a data set, from 1, not '" + value + "'";
                return false;
            }
            continue;
        }
        problem = "fit takes no option '" + arg + "'";
        return false;
    }
    if (options.graphFiles.empty()) {
        problem = "no graph file given";
        return false;
    }
    return true;
}
