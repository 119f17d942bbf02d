#include "tools/qvtplot/analysis_arguments.h"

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

std::string curveNumberProblem(const CurveAnalysisView& view, std::size_t curveCount, const std::string& graphFile) {
    const int curve = view.tangentCurve >= 0 ? view.tangentCurve : view.areaCurve;
    if (curve < 0 || static_cast<std::size_t>(curve) < curveCount) return {};
    const std::string file = "'" + graphFile + "'";
    if (curveCount == 0) return file + " has no function curve for --tangent or --area";
    return "--curve " + std::to_string(curve + 1) + " is beyond the " + std::to_string(curveCount) + " function curve" +
           (curveCount == 1 ? "" : "s") + " of " + file;
}
