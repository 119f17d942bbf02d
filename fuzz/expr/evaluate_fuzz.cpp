// Feeds arbitrary bytes, as one NUL-terminated function text, to evaluateExpression with a fresh
// context, in radians and in degrees, at a handful of x and k values (zero, ordinary, huge, tiny,
// infinite, not a number). What must hold: no crash, hang or access outside the text (it lives in
// a buffer of exactly its own size, so ASan sees any read past the NUL); the cursor ends inside
// the text; the token stays terminated; and the same call made twice gives the same bits, since
// nothing may carry over from one evaluation to the next. Domain-error message boxes go to the
// recording hook, so no GUI is needed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_hooks::enableMessageBoxHook(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto text = std::make_unique<char[]>(size + 1);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::size_t length = std::strlen(text.get());  // an embedded NUL ends the text early

    for (int degrees = 0; degrees <= 1; ++degrees) {
        for (const Sample& s : samples) {
            const double first = evaluateChecked(text.get(), length, degrees, s);
            const double again = evaluateChecked(text.get(), length, degrees, s);
            if (bitsOf(first) != bitsOf(again)) fail("the same evaluation gave two results");
        }
    }
    errorReported = 0;
    testing_hooks::clearRecordedMessageBoxes();
    return 0;
}
