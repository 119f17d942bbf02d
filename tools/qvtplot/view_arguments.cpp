#include "tools/qvtplot/view_arguments.h"

bool readViewArgument(int argc, char** argv, int& i, ViewOptions& view, bool& widthGiven, std::string& problem) {
    const std::string arg = argv[i];
    if (arg == "--colours") view.curveColours = true;
    else if (arg == "--smooth") view.smoothLines = true;
    else if (arg == "--light-grid") view.lightGrid = true;
    else if (arg == "--exact") view.exactCurves = true;
    else if (arg != "--line-width") return false;
    if (arg != "--line-width") return true;

    if (widthGiven) {
        problem = "--line-width given twice";
        return true;
    }
    widthGiven = true;
    const std::string value = i + 1 < argc ? argv[++i] : "";
    if (value.size() != 1 || value[0] < '0' + minimumCurveWidth || value[0] > '0' + maximumCurveWidth) {
        problem = "--line-width needs 1, 2 or 3";
        if (!value.empty()) problem += ", not '" + value + "'";
        return true;
    }
    view.curveWidth = value[0] - '0';
    return true;
}
