// The compiled forms are found by a text's characters, never by its address: a buffer may hold
// another text at the next call, and the same text may come from another buffer. Every call
// still gives what the interpreter gives.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "expr/compiled_cache.h"
#include "expr/evaluator.h"

namespace {

// Every program runs with compiled forms on; these tests make sure of it, each for itself.
class CompiledCache : public ::testing::Test {
protected:
    void SetUp() override { allowCompiledForms(true); }
};

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

std::uint64_t interpreted(const char* text, double x, double k = 0.0) {
    EvalContext context;
    return bits(interpretExpression(context, text, 0, x, k, 0.0, 0.0, 0.0));
}

std::uint64_t evaluated(const char* text, double x, double k = 0.0) {
    EvalContext context;
    return bits(evaluateExpression(context, text, 0, x, k, 0.0, 0.0, 0.0));
}

TEST_F(CompiledCache, ABufferRewrittenBetweenCallsGivesItsNewText) {
    char buffer[64];
    // Each text is evaluated often enough to be compiled, then the buffer gets the next one:
    // same length, a prefix of it, a longer one, and back to the first.
    const char* const texts[] = {"x*2+k", "x*3+k", "x*3", "x*3+k*k-1", "x*2+k", "", "k-x"};
    for (int round = 0; round < 2; ++round) {
        for (const char* text : texts) {
            std::strcpy(buffer, text);
            for (int call = 0; call < 4; ++call) {
                const double x = 1.5 + call;
                ASSERT_EQ(evaluated(buffer, x, 0.25), interpreted(text, x, 0.25)) << text << " call " << call;
            }
        }
    }
}

TEST_F(CompiledCache, TheSameTextFromAnotherBufferAndMoreTextsThanTheCacheHolds) {
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i) texts.push_back("x*" + std::to_string(i) + "+k^2");
    for (int round = 0; round < 3; ++round) {
        for (const std::string& text : texts) {
            const std::string copy = text;  // another address, the same characters
            for (int call = 0; call < 3; ++call) {
                ASSERT_EQ(evaluated(text.c_str(), call, 3.0), interpreted(text.c_str(), call, 3.0)) << text;
                ASSERT_EQ(evaluated(copy.c_str(), call, 3.0), interpreted(text.c_str(), call, 3.0)) << text;
            }
        }
    }
}

// The window program runs compiled forms as qvtplot does, so a drawing in it costs what it costs
// in render; turned off, no text is compiled however often it is evaluated.
TEST(CompiledForms, AreMadeUnlessTurnedOff) {
    const int before = compiledFormsMade();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(evaluated("sin(x*0.19)*3+k", i * 0.25, 1.5), interpreted("sin(x*0.19)*3+k", i * 0.25, 1.5));
    EXPECT_EQ(compiledFormsMade(), before + 1) << "on from the start: compiled once, at its second evaluation";
    allowCompiledForms(false);
    for (int i = 0; i < 100; ++i) evaluated("sin(x*0.17)*3+k", i * 0.25, 1.5);
    allowCompiledForms(true);
    EXPECT_EQ(compiledFormsMade(), before + 1) << "turned off: read anew";
}

}  // namespace
