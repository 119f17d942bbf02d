/*
 * Collects the analysis options one at a time into an AnalysisArguments, then copies them into the
 * view. The reader's return value says only whether the option is one of these; a mistake travels
 * in problem, so a caller has to look at both. Applying belongs after the last option is read,
 * since --curve may stand before or after the --tangent or --area it goes with.
 */
#include "tools/qvtplot/analysis_arguments.h"

#include "document/number_fields.h"
#include "expr/decimal_reading.h"

namespace {

// The decimal prefix has to reach the end of the text, so trailing characters make it fail, and
// value is then left as it was.
bool readNumber(const std::string& text, double& value) {
    if (text.empty() || decimalPrefixLength(text.c_str()) != text.size()) return false;
    value = readDecimal(text.c_str());
    return true;
}

// A whole number from 1 to a million, of digits only.
bool readCurveNumber(const std::string& text, int& value) {
    // Seven digits give at most 9999999, so the sum below cannot overflow an int; leading zeros
    // count towards the seven.
    if (text.empty() || text.size() > 7) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 1000000;
}

}  // namespace

bool readAnalysisArgument(int argc, char** argv, int& i, AnalysisArguments& arguments, std::string& problem) {
    const std::string arg = argv[i];
    if (arg == "--derivatives") {
        arguments.derivatives = true;
        return true;
    }
    if (arg == "--integrals") {
        arguments.integrals = true;
        return true;
    }
    if (arg != "--tangent" && arg != "--area" && arg != "--curve") return false;
    bool& given = arg == "--tangent" ? arguments.tangent : arg == "--area" ? arguments.area : arguments.curveGiven;
    const char* needs = arg == "--tangent" ? "--tangent needs a number X"
                        : arg == "--area"  ? "--area needs X1:X2"
                                           : "--curve needs a curve number from 1";
    if (given) {
        problem = arg + " given twice";
        return true;
    }
    if (i + 1 >= argc) {
        problem = needs;
        return true;
    }
    // Set before the value is read, so a second use is reported as a repeat even when the first
    // value was wrong.
    given = true;
    const std::string value = argv[++i];
    bool read = false;
    if (arg == "--tangent") {
        read = readNumber(value, arguments.tangentX);
    } else if (arg == "--area") {
        // The last colon, so that neither number needs one of its own.
        const std::size_t colon = value.rfind(':');
        // "0:1.5" splits at index 1 into areaFrom 0 and areaTo 1.5; an empty side, as in "2:",
        // fails in readNumber.
        read = colon != std::string::npos && readNumber(value.substr(0, colon), arguments.areaFrom) &&
               readNumber(value.substr(colon + 1), arguments.areaTo);
    } else {
        read = readCurveNumber(value, arguments.curve);
    }
    if (!read) problem = std::string(needs) + ", not '" + value + "'";
    return true;
}

void applyAnalysisArguments(const AnalysisArguments& arguments, CurveAnalysisView& view, std::string& problem) {
    if (arguments.curveGiven && !arguments.tangent && !arguments.area) {
        problem = "--curve needs --tangent or --area";
        return;
    }
    view.derivatives = arguments.derivatives;
    view.integrals = arguments.integrals;
    if (arguments.tangent) {
        // The command line counts curves from 1 and the view from 0, so the default 1 becomes 0.
        view.tangentCurve = arguments.curve - 1;
        view.tangentX = arguments.tangentX;
    }
    if (arguments.area) {
        view.areaCurve = arguments.curve - 1;
        view.areaFrom = arguments.areaFrom;
        view.areaTo = arguments.areaTo;
    }
}
