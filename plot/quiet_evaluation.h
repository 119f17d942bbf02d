// Evaluating without a word to the user: while the pointer moves, or while a curve is analysed,
// a domain error must neither show its message nor leave errorReported set for the next drawing.
#pragma once

#include "platform/win32.h"

// While one exists, message boxes of the built-in functions are answered at once and shown to
// no one; on leaving, the route and errorReported are as they were before.
class QuietEvaluation {
public:
    QuietEvaluation();
    ~QuietEvaluation();
    QuietEvaluation(const QuietEvaluation&) = delete;
    QuietEvaluation& operator=(const QuietEvaluation&) = delete;

private:
    int flag;
    MessageBoxRoute previous;
};
