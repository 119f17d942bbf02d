// Whatever the text, the evaluator stays inside it and inside its token field.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "expr/eval_levels.h"
#include "expr/evaluator.h"
#include "expr/lexer.h"
#include "platform/testing_dialogs.h"

namespace {

// Feeds overlong tokens, deep nesting and random bytes to the lexer and the evaluator. The lexer
// tests point context.cursor at a text, call nextToken once and look at the token, its kind and
// the place where the cursor stopped. Most of the others go through this helper, which evaluates
// in radians with a new EvalContext and all k parameters 0.
double eval(const std::string& text, double x = 0.0) {
    EvalContext context;
    return evaluateExpression(context, text.c_str(), 0, x, 0, 0, 0, 0);
}

// Cutting a token must not shorten what is consumed: for the 100-character operand the token holds
// 79 characters, but the cursor stands at 100, on the plus sign. Otherwise the tail would be read
// as another token.
TEST(Lexer, OperandTokenAtAndBeyondTheTokenField) {
    struct Row { const char* shows; std::string text; std::size_t tokenLength; std::size_t cursorAt; };
    const std::string long100 = "1" + std::string(99, '0');
    const Row rows[] = {
        {"79 characters fit", std::string(79, '7'), 79, 79},
        {"80 are cut to 79", std::string(80, '7'), 79, 80},
        {"a 100-character operand", long100 + "+1", 79, 100},
        {"a 200-character name", std::string(200, 'q'), 79, 200},
    };
    for (const Row& row : rows) {
        EvalContext context;
        context.cursor = row.text.c_str();
        nextToken(context);
        EXPECT_EQ(std::strlen(context.token), row.tokenLength) << row.shows;
        EXPECT_EQ(static_cast<std::size_t>(context.cursor - row.text.c_str()), row.cursorAt) << row.shows;
    }
}

// An upper-case E takes a following sign into the operand, a lower-case e does not. Letters
// followed by a digit split differently by word: "sin45" yields the name "sin" and leaves "45",
// while "pi2" stays one operand. A character that cannot start a token gives None and leaves the
// cursor on it.
TEST(Lexer, TokenKindsAndBoundaries) {
    struct Row { const char* text; TokenKind kind; const char* token; const char* rest; };
    const Row rows[] = {
        {"2E-3*x", TokenKind::Operand, "2E-3", "*x"},
        {"2e-3", TokenKind::Operand, "2e", "-3"},
        {"1.5E+10)", TokenKind::Operand, "1.5E+10", ")"},
        {"2E", TokenKind::Operand, "2E", ""},
        {"sin45", TokenKind::Name, "sin", "45"},
        {"sin.5", TokenKind::Name, "sin", ".5"},
        {"sinx", TokenKind::Name, "sinx", ""},
        {"pi2+1", TokenKind::Operand, "pi2", "+1"},
        {"  \t\n\v\f\r(x", TokenKind::Separator, "(", "x"},
        {"_x", TokenKind::None, "", "_x"},
        {"\xe4x", TokenKind::None, "", "\xe4x"},
        {"   ", TokenKind::None, "", ""},
    };
    for (const Row& row : rows) {
        EvalContext context;
        context.cursor = row.text;
        nextToken(context);
        EXPECT_EQ(context.tokenKind, row.kind) << row.text;
        EXPECT_STREQ(context.token, row.token) << row.text;
        EXPECT_STREQ(context.cursor, row.rest) << row.text;
    }
}

TEST(Lexer, SeparatorSet) {
    for (int c = 0; c < 256; ++c) {
        // strchr also finds the terminating null, so 0 counts as a member either way. The line
        // feed is absent from the set, so it does not end an operand.
        const bool expected = c == 0 || c == '\t' || c == '\r' || std::strchr(" +-/*%^=()!'\\,", c);
        EXPECT_EQ(isSeparator(static_cast<char>(c)), expected) << c;
    }
}

TEST(EvaluatorBounds, LongTokensAreCutButFullySkipped) {
    // The cut token reads as 1E78; the "+1" after the whole token is still added.
    EXPECT_EQ(eval("1" + std::string(99, '0') + "+5"), 1e78 + 5);
    // A long operand of letters reads as 0; what follows it is still evaluated.
    EXPECT_EQ(eval("x" + std::string(150, 'y') + "+5", 2.0), 5.0);
    // A long unknown name leaves its argument's value.
    EXPECT_EQ(eval(std::string(120, 'q') + "(3)"), 3.0);
}

TEST(EvaluatorBounds, HundredThousandCharacters) {
    // 50000 times "x+" and a last "x" make 50001 terms of value 1.
    std::string sum;
    for (int i = 0; i < 50000; ++i) sum += "x+";
    sum += "x";
    EXPECT_EQ(eval(sum, 1.0), 50001.0);
    EXPECT_EQ(eval(std::string(100000, '9')), eval(std::string(79, '9')));  // cut to 79 nines
}

std::string nested(int depth, const std::string& inner) {
    return std::string(depth, '(') + inner + std::string(depth, ')');
}

// Exactly maxNestingDepth parentheses still evaluate, and one more gives errorMarker. The limit
// holds for an unclosed run as well.
TEST(EvaluatorBounds, NestingIsBoundedWithoutExhaustingTheStack) {
    EXPECT_EQ(eval(nested(maxNestingDepth, "x+1"), 2.0), 3.0);
    EXPECT_EQ(eval(nested(maxNestingDepth + 1, "x+1"), 2.0), errorMarker);
    EXPECT_EQ(eval(nested(65536, "1")), errorMarker);
    EXPECT_EQ(eval(std::string(65536, '(')), errorMarker);
    // The depth count is back to 0 after an abandoned text.
    EXPECT_EQ(eval(nested(maxNestingDepth, "7")), 7.0);
    std::string functions;
    for (int i = 0; i < 30000; ++i) functions += "sin(";
    // errorMarker is a finite subnormal, so this check passes whether the nesting is refused or
    // evaluated; what it excludes is a crash, an infinity or a NaN.
    EXPECT_TRUE(std::isfinite(eval(functions)));
    std::string pairs;
    // Each repetition opens two levels, the argument list and a parenthesis inside the second
    // argument.
    for (int i = 0; i < 30000; ++i) pairs += "hyp(1,(";
    EXPECT_TRUE(std::isfinite(eval(pairs)));
}

TEST(EvaluatorBounds, RandomBytesStayInsideTheText) {
    testing_hooks::enableMessageBoxHook(true);
    std::mt19937 random(20261222);
    const std::string alphabet = "0123456789.prExXyYzZk+-*/%^=()!'\\, \t\r\nsincotalgqhbdFKe";
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 300, ' ');
        const bool anyByte = round % 2 == 0;
        for (char& c : text) {
            // The range is 1 to 255, because a null byte would end the C string before
            // text.size(), the end used in the check below.
            c = anyByte ? static_cast<char>(1 + random() % 255) : alphabet[random() % alphabet.size()];
        }
        EvalContext context;
        // The unit changes with a period of 3 and the kind of text with a period of 2, so both
        // kinds run in degrees and in radians.
        evaluateExpression(context, text.c_str(), round % 3 == 0, 1.5, 0.5, 2, 3, 4);
        ASSERT_GE(context.cursor, text.c_str());
        // The cursor may rest on the terminating null, which is the position text.size(), but not
        // beyond it.
        ASSERT_LE(context.cursor, text.c_str() + text.size());
        ASSERT_LT(std::strlen(context.token), sizeof(context.token));
    }
    testing_hooks::clearRecordedMessageBoxes();
    testing_hooks::enableMessageBoxHook(false);
    // The message box hook and errorReported outlive the contexts used here, so they are put back
    // for the tests that follow.
    errorReported = 0;
}

}  // namespace
