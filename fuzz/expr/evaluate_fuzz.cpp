// Feeds arbitrary bytes, as one NUL-terminated function text, to evaluateExpression with a fresh
// context, in radians and in degrees, at a handful of x and k values (zero, ordinary, huge, tiny,
// infinite, not a number). What must hold: no crash, hang or access outside the text (it lives in
// a buffer of exactly its own size, so ASan sees any read past the NUL); the cursor ends inside
// the text; the token stays terminated; and the same call made twice gives the same bits, since
// nothing may carry over from one evaluation to the next. Where the text has a compiled form,
// running it gives the interpreter's bits, message boxes, error flag and reading state. Domain-
// error message boxes go to the recording hook, so no GUI is needed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/evaluator.h"
#include "platform/testing_dialogs.h"

namespace {

struct Sample {
    double x, k;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr Sample samples[] = {
    {0.0, 0.0}, {3.0, -2.5}, {-1e300, 1e-300}, {170.5, 2147483648.0},
    {inf, -inf}, {std::numeric_limits<double>::quiet_NaN(), 4.9e-324},
};

std::uint64_t bitsOf(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "evaluate_fuzz: %s\n", what);
    std::abort();
}

double evaluateChecked(const char* text, std::size_t length, int degrees, const Sample& s) {
    EvalContext context;
    double value = evaluateExpression(context, text, degrees, s.x, s.k, 2.0, -0.5, 1e308);
    if (context.cursor < text || context.cursor > text + length) fail("cursor left the text");
    if (std::memchr(context.token, '\0', sizeof context.token) == nullptr) fail("token not terminated");
    return value;
}

// What one evaluation leaves: its bits, the boxes it showed, the error flag, the reading state.
struct Outcome {
    std::uint64_t bits;
    std::vector<std::string> boxes;
    int errorFlag;
    const char* cursor;
    std::string token;
    TokenKind kind;
    bool operator==(const Outcome&) const = default;
};

template <typename Evaluate>
Outcome outcomeOf(Evaluate evaluate) {
    testing_hooks::clearRecordedMessageBoxes();
    errorReported = 0;
    EvalContext context;
    Outcome o{bitsOf(evaluate(context)), {}, 0, nullptr, {}, TokenKind::None};
    for (const auto& box : testing_hooks::recordedMessageBoxes()) o.boxes.push_back(box.title + '|' + box.text);
    o.errorFlag = errorReported;
    o.cursor = context.cursor;
    o.token = context.token;
    o.kind = context.tokenKind;
    return o;
}

void compareWithCompiledForm(const char* text, const CompiledExpression& compiled, int degrees, const Sample& s) {
    const Outcome interpreted = outcomeOf([&](EvalContext& context) {
        return interpretExpression(context, text, degrees, s.x, s.k, 2.0, -0.5, 1e308);
    });
    const Outcome run = outcomeOf([&](EvalContext& context) {
        return runCompiledExpression(compiled, context, text, degrees, s.x, s.k, 2.0, -0.5, 1e308);
    });
    if (!(run == interpreted)) fail("the compiled form differs from the interpreter");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_hooks::enableMessageBoxHook(true);
    allowCompiledForms(true);  // as every program runs it: the cache is exercised too
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto text = std::make_unique<char[]>(size + 1);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::size_t length = std::strlen(text.get());  // an embedded NUL ends the text early

    CompiledExpression compiled;
    const bool hasCompiledForm = compileExpression(text.get(), compiled);
    for (int degrees = 0; degrees <= 1; ++degrees) {
        for (const Sample& s : samples) {
            const double first = evaluateChecked(text.get(), length, degrees, s);
            const double again = evaluateChecked(text.get(), length, degrees, s);
            if (bitsOf(first) != bitsOf(again)) fail("the same evaluation gave two results");
            if (hasCompiledForm) compareWithCompiledForm(text.get(), compiled, degrees, s);
        }
    }
    errorReported = 0;
    testing_hooks::clearRecordedMessageBoxes();
    return 0;
}
