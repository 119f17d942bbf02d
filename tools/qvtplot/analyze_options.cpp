#include "tools/qvtplot/analyze_options.h"

#include <cmath>
#include <cstring>

#include "document/number_fields.h"
#include "expr/decimal_reading.h"
#include "tools/qvtplot/time_limit.h"

namespace {

// A decimal number and nothing else, as every number option of qvtplot takes it, and one that a
// double holds: 1E400 reads as an infinity, which is no place on an axis.
bool readNumber(const std::string& text, double& value) {
    if (text.empty() || decimalPrefixLength(text.c_str()) != text.size()) return false;
    value = readDecimal(text.c_str());
    return std::isfinite(value);
}

// "X1:X2". The colon is the last one, so that neither number needs one of its own.
bool readArea(const std::string& text, AreaRequest& area) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    return readNumber(text.substr(0, colon), area.from) && readNumber(text.substr(colon + 1), area.to);
}

}  // namespace

bool parseAnalyzeArguments(int argc, char** argv, AnalyzeOptions& options, std::string& problem) {
    bool optionsEnded = false;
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
        const bool from = arg == "--from", to = arg == "--to", at = arg == "--at", area = arg == "--area";
        if (!from && !to && !at && !area) {
            problem = "analyze takes no option '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc) {
            problem = arg + (area ? " needs X1:X2" : " needs a number");
            return false;
        }
        const std::string value = argv[++i];
        if (area) {
            AreaRequest request;
            if (!readArea(value, request)) {
                problem = "--area needs X1:X2, two finite numbers, not '" + value + "'";
                return false;
            }
            options.areas.push_back(request);
            continue;
        }
        double number = 0;
        if (!readNumber(value, number)) {
            problem = arg + " needs a finite number, not '" + value + "'";
            return false;
        }
        if (at) {
            options.at.push_back(number);
        } else {
            bool& given = from ? options.haveFrom : options.haveTo;
            if (given) {
                problem = arg + " given twice";
                return false;
            }
            given = true;
            (from ? options.from : options.to) = number;
        }
    }
    if (options.graphFiles.empty()) {
        problem = "no graph file given";
        return false;
    }
    if (options.haveFrom && options.haveTo && !(options.from < options.to)) {
        problem = "--from must be below --to";
        return false;
    }
    return true;
}
