#include "tools/qvtplot/analysis_arguments.h"

void applyAnalysisArguments(const AnalysisArguments& arguments, CurveAnalysisView& view, std::string& problem) {
    if (arguments.curveGiven && !arguments.tangent && !arguments.area) {
        problem = "--curve needs --tangent or --area";
        return;
    }
    view.derivatives = arguments.derivatives;
    view.integrals = arguments.integrals;
    if (arguments.tangent) {
        view.tangentCurve = arguments.curve - 1;
        view.tangentX = arguments.tangentX;
    }
    if (arguments.area) {
        view.areaCurve = arguments.curve - 1;
        view.areaFrom = arguments.areaFrom;
        view.areaTo = arguments.areaTo;
    }
}
