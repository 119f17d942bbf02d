// The compiled form of a text against the interpreter it replaces: over texts generated from the
// grammar (and broken on purpose), the texts of the fuzz corpora and the examples, at a table of
// values, both must give the same bits (NaN payloads and the error marker included), the same
// message boxes in the same order, the same error flag and the same reading state.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/evaluator.h"
#include "expr/preprocess.h"
#include "platform/testing_dialogs.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Values {
    double x, k, k2, k3, k4;
    int degrees;
    int flagBefore;  // errorReported before the evaluation
};

// Zero of both signs, ordinary values, the domain edges of the built-ins (+-1, 0, 170/171 for
// "!", the 32-bit edges of "%"), huge, tiny, infinite and not-a-number arguments.
const Values valueRows[] = {
    {0.0, 0.0, 0.0, 0.0, 0.0, 0, 0},
    {-0.0, 0.5, 2.0, -1.5, 0.25, 0, 0},
    {1.0, 1.0, -0.5, 3.0, 1e308, 1, 0},
    {-1.0, -1.0, 0.0, 0.0, 0.0, 0, 1},
    {0.3, 0.6, 2.0, -1.5, 0.25, 1, 0},
    {-2.5, 0.25, 1.0, 0.5, -0.0, 0, 0},
    {3.0, 2.0, 0.999, 1e-300, 7.0, 1, 0},
    {170.5, 0.75, 2.0, -1.5, 0.25, 0, 0},
    {171.0, 0.5, 2.0, -1.5, 0.25, 1, 0},
    {2147483648.0, -2147483649.0, 2147483647.0, -2147483648.0, -1.0, 0, 0},
    {-1e300, 1e-300, 4.9e-324, -4.9e-324, 1e300, 0, 0},
    {1e300, 1.5, 0.0, 0.0, 0.0, 1, 1},
    {inf, -inf, inf, 0.0, nan, 0, 0},
    {-inf, 0.5, 0.5, 0.5, 0.5, 1, 0},
    {nan, 0.5, 2.0, -1.5, 0.25, 0, 0},
    {0.5, nan, nan, 1.0, 0.0, 1, 0},
    {-std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0, 0.0, 0.0, 0, 0},
    {90.0, 45.0, 30.0, 180.0, 360.0, 1, 0},
};

struct Outcome {
    std::uint64_t bits = 0;
    std::vector<std::string> boxes;  // title and text of each
    int flagAfter = 0;
    std::ptrdiff_t cursorOffset = 0;
    std::string token;
    TokenKind kind = TokenKind::None;

    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& o) {
    std::ostringstream s;
    s << std::hex << "bits 0x" << o.bits << std::dec << ", boxes " << o.boxes.size() << ", flag " << o.flagAfter
      << ", cursor at " << o.cursorOffset << ", token \"" << o.token << "\" kind " << static_cast<int>(o.kind);
    for (const std::string& box : o.boxes) s << " [" << box << ']';
    return s.str();
}

template <typename Evaluate>
Outcome outcomeOf(const char* text, const Values& v, Evaluate evaluate) {
    testing_hooks::clearRecordedMessageBoxes();
    errorReported = v.flagBefore;
    EvalContext context;
    Outcome o;
    o.bits = std::bit_cast<std::uint64_t>(evaluate(context));
    for (const auto& box : testing_hooks::recordedMessageBoxes()) o.boxes.push_back(box.title + '|' + box.text);
    o.flagAfter = errorReported;
    o.cursorOffset = context.cursor - text;
    o.token = context.token;
    o.kind = context.tokenKind;
    errorReported = 0;
    return o;
}

Outcome interpreted(const std::string& text, const Values& v) {
    const char* t = text.c_str();
    return outcomeOf(t, v, [&](EvalContext& c) {
        return interpretExpression(c, t, v.degrees, v.x, v.k, v.k2, v.k3, v.k4);
    });
}

Outcome compiledRun(const CompiledExpression& compiled, const std::string& text, const Values& v) {
    const char* t = text.c_str();
    return outcomeOf(t, v, [&](EvalContext& c) {
        return runCompiledExpression(compiled, c, t, v.degrees, v.x, v.k, v.k2, v.k3, v.k4);
    });
}

Outcome throughEntry(const std::string& text, const Values& v) {
    const char* t = text.c_str();
    return outcomeOf(t, v, [&](EvalContext& c) {
        return evaluateExpression(c, t, v.degrees, v.x, v.k, v.k2, v.k3, v.k4);
    });
}

// Every text through both paths at every row; returns how many had a compiled form.
int compareAll(const std::vector<std::string>& texts) {
    int compiledTexts = 0;
    CompiledExpression compiled;
    for (const std::string& text : texts) {
        if (!compileExpression(text.c_str(), compiled)) continue;
        ++compiledTexts;
        for (const Values& v : valueRows) {
            const Outcome expected = interpreted(text, v);
            const Outcome ours = compiledRun(compiled, text, v);
            if (!(ours == expected)) {
                ADD_FAILURE() << '"' << text << "\" at x = " << v.x << ", k = " << v.k << ", degrees " << v.degrees
                              << "\n  compiled:    " << describe(ours) << "\n  interpreter: " << describe(expected);
                return compiledTexts;
            }
        }
    }
    return compiledTexts;
}

// Texts from the grammar: every operator, every built-in name, numbers in every form the lexer
// reads, the variables, nesting; a share of them then broken by a deleted, inserted or doubled
// character or a cut.
class TextGenerator {
public:
    explicit TextGenerator(unsigned seed) : random_(seed) {}

    std::string next() {
        std::string text = expression(0);
        switch (pick(6)) {
            case 0: if (!text.empty()) text.erase(pick(text.size()), 1); break;
            case 1: text.insert(pick(text.size() + 1), 1, breakers[pick(std::size(breakers))]); break;
            case 2: if (!text.empty()) text.resize(pick(text.size())); break;
            case 3: { const std::size_t at = pick(text.size() + 1); text.insert(at, text.substr(at, 3)); break; }
            default: break;
        }
        return text;
    }

private:
    std::mt19937 random_;
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

    static constexpr const char* names[] = {
        "F", "K", "abs", "ac", "acos", "as", "asin", "aT", "at", "atan", "atwo", "c", "ch", "cn", "cos", "cosh",
        "dn", "e", "ec", "ei", "eq", "exp", "fi", "g", "gamma", "gt", "gte", "hy", "hyp", "ich", "icosh", "ish",
        "isinh", "l", "ln", "log", "lt", "lte", "s", "sh", "sin", "sinh", "sn", "sq", "sqrt", "tan",
        "q", "SIN", "sinx", "sin2", "gammas", "lnn",  // names that are no built-in
    };
    static constexpr const char* operands[] = {
        "x", "X", "k", "z", "Z", "k2", "k3", "k4", "k5", "pi", "pi2", "y", "r", "E", "p", "0", "1", "2", "7",
        "10", "0.5", ".25", "5.", "00012", "3.75", "123456789012345", "12345678901234567890123",
        "2E-3", "2e-3", "1.5E+1", "2E", "2E+", "3.E2", "1E400", "-1E400", "1E-400", "4.9E-324",
        "1.7976931348623157E308", "2.2250738585072014E-308", "0x1F", "1..2", "x2", "3x", "E5", "kk",
        "9007199254740993", "0.1E1", "1E22", "1E23", "1E-22",
        "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
        "7.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000009",
    };
    static constexpr char operators[] = {'+', '-', '*', '/', '%', '^', '!', '\'', '\\'};
    static constexpr char breakers[] = {'(', ')', ',', '=', ' ', '\t', '\r', '\n', '#', '_', '{', '}', '\x01',
                                        '\x80', '^', '!', 'E', '.', '-', '+'};

    std::string operand() { return operands[pick(std::size(operands))]; }
    std::string name() { return names[pick(std::size(names))]; }

    std::string expression(int depth) {
        if (depth > 5) return operand();
        switch (pick(depth == 0 ? 9 : 12)) {
            case 0: return name() + "(" + expression(depth + 1) + ")";
            case 1: return name() + "(" + expression(depth + 1) + "," + expression(depth + 1) + ")";
            case 2: return name() + operand();
            case 3: return "(" + expression(depth + 1) + ")";
            case 4: return (pick(2) ? "-" : "+") + expression(depth + 1);
            case 5:
            case 6: {
                std::string text = expression(depth + 1);
                for (std::size_t n = 1 + pick(3); n > 0; --n)
                    text += operators[pick(std::size(operators))] + expression(depth + 1);
                return text;
            }
            case 7: return expression(depth + 1) + (pick(2) ? " " : "\t") + expression(depth + 1);
            default: return operand();
        }
    }
};

std::vector<std::string> corpusTexts() {
    std::vector<std::string> texts;
    for (const char* root : {QVT_FUZZ_DIR, QVT_EXAMPLES_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const std::string path = entry.path().string();
            if (std::string(root) == QVT_FUZZ_DIR && path.find("/corpus/") == std::string::npos) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string prepared = content;
            preprocessInput(prepared);
            texts.push_back(content);
            for (const std::string* whole : {&content, static_cast<const std::string*>(&prepared)}) {
                std::istringstream lines(*whole);
                for (std::string line; std::getline(lines, line);) {
                    texts.push_back(line);
                    const std::size_t equals = line.find('=');
                    if (equals != std::string::npos) texts.push_back(line.substr(equals + 1));
                }
            }
        }
    }
    return texts;
}

class CompiledExpressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_hooks::enableMessageBoxHook(true);
        allowCompiledForms(true);  // as every program runs the evaluator
    }
    void TearDown() override {
        testing_hooks::clearRecordedMessageBoxes();
        testing_hooks::enableMessageBoxHook(false);
        errorReported = 0;
    }
};

TEST_F(CompiledExpressionTest, GeneratedTextsGiveTheInterpretersBitsBoxesAndState) {
    TextGenerator generator(20261225);
    std::vector<std::string> texts;
    for (int i = 0; i < 40000; ++i) texts.push_back(generator.next());
    const int compiled = compareAll(texts);
    EXPECT_GT(compiled, 30000) << "too few texts took the compiled path for the comparison to mean much";
}

TEST_F(CompiledExpressionTest, CorpusAndExampleTextsGiveTheInterpretersBitsBoxesAndState) {
    const std::vector<std::string> texts = corpusTexts();
    ASSERT_GT(texts.size(), 200u);
    EXPECT_GT(compareAll(texts), 100);
}

// Two NaNs of different signs meeting in every operator and two-argument built-in: which one
// comes out depends on the order the operands are handed over, and each path must keep it.
TEST_F(CompiledExpressionTest, NaNsOfBothSignsMeetingKeepTheInterpretersSign) {
    const char* const sources[] = {"x", "-x", "k", "(0*1E400)", "(1E400-1E400)", "-(0*1E400)", "2", "1E400"};
    const char* const joins[] = {"+", "-", "*", "/", "%", "^", "!", "'", "\\"};
    const char* const functions[] = {"hyp", "atwo", "lt", "eq", "sn", "F", "ei"};
    std::vector<std::string> texts;
    for (const char* a : sources) {
        for (const char* b : sources) {
            for (const char* join : joins) texts.push_back(std::string(a) + join + b);
            for (const char* f : functions) texts.push_back(std::string(f) + "(" + a + "," + b + ")");
            texts.push_back(std::string(a) + "*" + b + "+" + a);
            texts.push_back(std::string("-(") + a + "-" + b + ")");
        }
    }
    // Where the optimiser rearranged the interpreter's signs (found by the generator, then cut
    // down): a sum over a product, squares of negated sides.
    for (const char* text : {"8-x*X^1", "0-X'ch(X", "h-(k4)'(-k4", "(,+k's1E401", "i+X*-X", "-x'k", "x'-k"})
        texts.push_back(text);
    EXPECT_GT(compareAll(texts), 600);
}

// The entry point runs a text's compiled form from its second evaluation on; every call must
// still give what the interpreter gives, also for the texts it leaves to the interpreter.
TEST_F(CompiledExpressionTest, EvaluateExpressionMatchesTheInterpreterOnEveryCall) {
    const std::string texts[] = {
        "x^2-10", "5*sin(x-.2)", "sqrt(x)+ln(x)*0+asin(k)", "sn(x,k)+F(x,k2)", "x^k!3", "(x^k!3)+1",
        "x!3'k", "(2^x\\k)*10", "k^0'4", "", "   ", "#x", std::string(150, '(') + "x", "-(1/0)", "x%k",
    };
    for (const std::string& text : texts) {
        for (int call = 0; call < 3; ++call) {
            for (const Values& v : valueRows) {
                const Outcome expected = interpreted(text, v);
                const Outcome ours = throughEntry(text, v);
                ASSERT_EQ(ours, expected) << '"' << text << "\" call " << call << " at x = " << v.x
                                          << "\n  entry:       " << describe(ours)
                                          << "\n  interpreter: " << describe(expected);
            }
        }
    }
}

TEST_F(CompiledExpressionTest, TextsWhoseReadingDependsOnTheValuesAreLeftToTheInterpreter) {
    struct Row { const char* text; bool compiles; };
    const Row rows[] = {
        {"x^2-10", true},          {"x^k!3", false},   {"x^k'3", false}, {"x^k\\3", false},
        {"x!k'3", false},          {"x!k\\3", false},  {"x!k*3", true},  {"x'k\\3", true},
        {"x^2*3!4", true},         {"(x^k)!3", true},  {"", true},
        {"((((((x))))))", true},
    };
    CompiledExpression compiled;
    for (const Row& row : rows) EXPECT_EQ(compileExpression(row.text, compiled), row.compiles) << row.text;
    const std::string deepest = std::string(compiledNestingLimit, '(') + "x";
    EXPECT_TRUE(compileExpression(deepest.c_str(), compiled));
    EXPECT_EQ(compiled.deepestNesting, compiledNestingLimit);
    EXPECT_FALSE(compileExpression(("(" + deepest).c_str(), compiled));
}

// While a box is open its nested message loop may evaluate other texts: those see the outer
// evaluation's open parentheses (the nesting limit counts them) and its values are its own again
// afterwards, whichever path each evaluation takes.
std::vector<std::uint64_t> nestedResults;

int evaluateDuringTheBox(HWND, LPCSTR, LPCSTR, UINT) {
    // 999 parentheses: within the limit outside any other, beyond it inside two open ones.
    static const std::string deep = std::string(999, '(') + "x+1";
    for (const std::string& text : {deep, std::string("x*k+sqrt(k2)"), std::string("ln(k-x)")}) {
        for (int call = 0; call < 2; ++call) {
            EvalContext context;
            nestedResults.push_back(std::bit_cast<std::uint64_t>(
                evaluateExpression(context, text.c_str(), 0, 100.0, 200.0, 4.0, 0.0, 0.0)));
        }
    }
    return IDOK;
}

TEST(CompiledExpressionNesting, EvaluationsDuringABoxSeeTheSameStateOnBothPaths) {
    const std::string outer = "sqrt(x-5)*0+x+k+k2+((ln(k)))";
    routeMessageBoxes(evaluateDuringTheBox);
    nestedResults.clear();
    EvalContext context;
    errorReported = 0;
    const double expected = interpretExpression(context, outer.c_str(), 0, 1.0, -3.0, 7.0, 0.0, 0.0);
    const std::vector<std::uint64_t> expectedNested = nestedResults;
    CompiledExpression compiled;
    ASSERT_TRUE(compileExpression(outer.c_str(), compiled));
    nestedResults.clear();
    errorReported = 0;
    const double ours = runCompiledExpression(compiled, context, outer.c_str(), 0, 1.0, -3.0, 7.0, 0.0, 0.0);
    routeMessageBoxes(nullptr);
    errorReported = 0;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(expected));
    EXPECT_EQ(nestedResults, expectedNested);
    ASSERT_EQ(expectedNested.size(), 12u);  // two boxes, six evaluations in each
    EXPECT_NE(expectedNested[0], expectedNested[6]) << "the deep text must meet the limit inside the second box";
}

}  // namespace
