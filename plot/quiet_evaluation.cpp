#include "plot/quiet_evaluation.h"

#include "expr/evaluator.h"

namespace {
int answerQuietly(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
}  // namespace

QuietEvaluation::QuietEvaluation() : flag(errorReported), previous(routeMessageBoxes(answerQuietly)) {}

QuietEvaluation::~QuietEvaluation() {
    routeMessageBoxes(previous);
    errorReported = flag;
}
