// The evaluator against a plain reference written straight from the language's rules, with none
// of the speed work: character tests by strchr, a std::string token, every level a function of
// its own, numbers read by strtod in the "C" locale. Over many random texts both must give the
// same bits and show the same message boxes.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "platform/testing_dialogs.h"
#include "specfun/specfun.h"

namespace {

// Results are compared to the bit, so the digits count: these 16 read back as the double nearest
// to pi, and a shorter literal would shift the degree conversions.
constexpr double pi = 3.141592653589793;

// Recursive descent with one token of look-ahead: sum, product, power, unary and primary call
// downwards, and a parenthesis leads back to sum. Each level leaves the first token it cannot use
// for its caller. The cursor only moves forward, so an object evaluates once, and the text must
// outlive it.
class Reference {
public:
    Reference(const char* text, int degrees, double x, double k, double k2)
        : cursor_(text), degrees_(degrees), x_(x), k_(k), k2_(k2) {}

    // Empty text gives 0.0. What follows the first complete sum is left unread: "2)3" gives 2.
    double evaluate() {
        nextToken();
        if (kind_ == None) return 0.0;
        return sum();
    }
    std::vector<std::string> boxes;  // titles of the message boxes the texts would show

private:
    // None stands for the end of the text and also for a character that cannot start a token. The
    // cursor stays on such a character, so later calls stop there again and the rest is not read.
    enum Kind { None, Separator, Name, Operand };

    // Newline, vertical tab and form feed are missing here although white() skips them before a
    // token. Inside an operand they therefore do not end it: "2\n3" is one token and reads as 2.
    static bool separator(char c) {
        return c == '\0' || c == '\t' || c == '\r' || std::strchr(" +-/*%^=()!'\\,", c) != nullptr;
    }
    // strchr also finds the terminating NUL, so without the first test the skipping loop would run
    // past the end of the text.
    static bool white(char c) { return c != '\0' && std::strchr(" \t\n\v\f\r", c) != nullptr; }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

    void nextToken() {
        kind_ = None;
        token_.clear();
        while (white(*cursor_)) ++cursor_;
        const char c = *cursor_;
        if (c == '\0') return;
        if (separator(c)) {
            token_ = c;
            kind_ = Separator;
            ++cursor_;
            return;
        }
        const char* start = cursor_;
        if (digit(c) || std::strchr(".prExXyYzZk", c) != nullptr) {
            // The first character is taken unconditionally, so cursor_[-1] always lies inside the
            // token. Whatever follows a capital E is kept, which makes "2E-3" one number, while
            // "2e-3" splits into "2e", minus and 3 and gives -1.
            ++cursor_;
            while (*cursor_ != '\0' && (!separator(*cursor_) || cursor_[-1] == 'E')) ++cursor_;
            kind_ = Operand;
        } else if (letter(c)) {
            while (!separator(*cursor_) && !digit(*cursor_) && *cursor_ != '.') ++cursor_;
            // A name stops before a digit or a point, so "sin2x" is sin applied to the operand
            // "2x", which reads as 2.
            kind_ = Name;
        } else {
            return;  // cannot start a token
        }
        token_.assign(start, cursor_);
        // The cursor has already passed the whole run, so the cut characters are lost and do not
        // form a token of their own.
        if (token_.size() > 79) token_.resize(79);  // the token field holds 79 characters
    }
    bool is(char c) const { return kind_ == Separator && token_[0] == c; }

    double sum() {
        double value = product();
        while (is('+') || is('-')) {
            // The operator is copied because nextToken() overwrites token_. Looping keeps the
            // level left-associative: 1-2-3 is -4.
            const char op = token_[0];
            nextToken();
            const double right = product();
            value = op == '+' ? value + right : value - right;
        }
        return value;
    }
    double product() {
        double value = power();
        while (is('*') || is('/') || is('%')) {
            const char op = token_[0];
            nextToken();
            const double r = power();
            if (op == '*') {
                value = value * r;
            } else if (r == 0.0 || std::isnan(r)) {
                // A zero or NaN divisor gives the marker for both / and %, and the loop goes on,
                // so the marker enters any later arithmetic.
                value = errorMarker;
            } else if (op == '/') {
                value = value / r;
            } else {
                const double a = std::trunc(value), b = std::trunc(r);
                // The range test is negated so that a NaN fails it too. A divisor such as 0.3
                // passes the zero test above but truncates to 0, and the lowest 32-bit integer %
                // -1 overflows, which C++ leaves undefined. Otherwise 7.5 % 2 becomes 7 % 2, which
                // is 1.
                if (!(a >= -2147483648.0 && a <= 2147483647.0 && b >= -2147483648.0 && b <= 2147483647.0) ||
                    b == 0.0 || (a == -2147483648.0 && b == -1.0)) {
                    value = errorMarker;
                } else {
                    value = static_cast<double>(static_cast<std::int32_t>(a) % static_cast<std::int32_t>(b));
                }
            }
        }
        return value;
    }
    // Each operator is tried once, in the fixed order ^ ! ' \, with no loop: 2^3^2 gives 8 and
    // leaves the second ^ unread. The sign belongs to the operand, so -2^2 is 4.
    double power() {
        double value = unary();
        if (is('^')) {
            nextToken();
            const double r = unary();
            // Returning here also skips the three operators below, so in "x^0!" the ! is not
            // applied.
            if (r == 0.0 || std::isnan(r)) return 1.0;
            value = std::pow(value, r);
        }
        if (is('!')) {
            nextToken();
            // An operand after ! is read and dropped: "3!+1" loses its +1. In "3!*2" there is none
            // to read, so the * stays for product().
            unary();
            // 171! exceeds the largest double. The negated comparison catches NaN together with
            // negative values.
            if (value > 170.0 || !(value >= 0.0)) return errorMarker;
            value = factorial(value);
        }
        if (is('\'')) {
            nextToken();
            const double r = unary();
            // 3'4 gives 5. Written out because std::hypot may round the last bit differently.
            value = std::sqrt(value * value + r * r);
        }
        if (is('\\')) {
            nextToken();
            const double r = unary();
            value = std::atan2(value, r);
            // Multiplying before dividing is part of the result: the other order can round
            // differently.
            if (degrees_) value = value * 180.0 / pi;
        }
        return value;
    }
    double unary() {
        char sign = 0;
        if (is('+') || is('-')) {
            sign = token_[0];
            nextToken();
        }
        std::string name;
        if (kind_ == Name) {
            name = token_;
            nextToken();
        }
        double value = primary();
        // Without a name the sign goes on the operand; with one it waits for the function, so
        // "-sqrt 4" is -2 and not the root of -4. A lone minus gives -0.0, since a missing operand
        // is 0.
        if (sign == '-' && name.empty()) value = -value;
        if (!name.empty()) value = builtin(name, value);
        if (sign == '-' && !name.empty()) value = -value;
        return value;
    }
    double primary() {
        if (!is('(')) return operand();
        if (depth_ >= 1000) {  // the evaluator's nesting limit: the rest of the text is dropped
            // With the cursor at the end, every level still open reads None and returns, so the
            // recursion unwinds without reading more.
            cursor_ += std::strlen(cursor_);
            kind_ = None;
            token_.clear();
            return errorMarker;
        }
        ++depth_;
        nextToken();
        const double value = sum();
        // Steps over whatever token ended the inner sum, without asking for a ")". That is how the
        // comma in "hyp(3,4)" is passed, and at the end of the text it does nothing.
        nextToken();
        --depth_;
        return value;
    }
    double operand() {
        // A missing operand counts as 0 and consumes nothing, so in "*3" the operator is still
        // there for product().
        if (kind_ != Operand) return 0.0;
        double value;
        // Whole tokens are compared, so "pi2" is not pi: it falls through to decimal() and reads
        // as 0.
        if (token_ == "pi") value = pi;
        else if (token_ == "x" || token_ == "X") value = x_;
        else if (token_ == "k" || token_ == "z" || token_ == "Z") value = k_;
        else if (token_ == "k2") value = k2_;
        else if (token_ == "k3" || token_ == "k4") value = 0.0;
        else value = decimal(token_);
        nextToken();
        return value;
    }
    // atof in the "C" locale, without its hexadecimal form (a decimal number never holds an x).
    static double decimal(std::string text) {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        // strtod would read "0x1" as hexadecimal 1; cut at the x it is 0, and "3x" is 3. The text
        // is a copy, so token_ keeps its characters.
        const std::size_t hex = text.find_first_of("xX");
        if (hex != std::string::npos) text.resize(hex);
        return strtod_l(text.c_str(), nullptr, c);
    }
    double domainError(const char* title, double value) {
        boxes.push_back(title);
        return value;
    }
    double builtin(const std::string& name, double v) {
        const bool two = name == "hyp" || name == "atwo" || name == "lt" || name == "sn";
        double b = 0.0;
        if (two) {
            // For "hyp(3,4)" the caller's primary() has read 3 and passed the comma; this one
            // reads 4 and the next call steps over ")". As a primary, a sum here needs parentheses
            // of its own.
            b = primary();
            nextToken();
        }
        const double toRad = degrees_ ? v * pi / 180.0 : v;
        if (name == "sin") return std::sin(toRad);
        if (name == "c") return std::cos(toRad);
        if (name == "sqrt") return v >= 0.0 ? std::sqrt(v) : domainError("Square Root Error", errorMarker);
        // Unlike fabs, this leaves -0.0 negative, which the bit comparison would notice.
        if (name == "abs") return v < 0.0 ? -v : v;
        // Zero and negative whole numbers, where gamma has poles, come back unchanged: g(-2) is
        // -2.
        if (name == "g") return (v > 0.0 || v != std::trunc(v)) ? gammaFunction(v) : v;
        if (name == "hyp") return std::sqrt(v * v + b * b);
        if (name == "atwo") return degrees_ ? std::atan2(v, b) * 180.0 / pi : std::atan2(v, b);
        if (name == "lt") return v < b ? 1.0 : 0.0;
        if (name == "sn") return (b >= 0.0 && b <= 1.0) ? jacobiSn(v, b) : domainError("Elliptical Sine", 0.0);
        // Names match whole and by case: "SIN 2" gives 2, and "sinx" is one unknown name with no
        // operand.
        return v;  // not a built-in
    }

    const char* cursor_;
    std::string token_;
    Kind kind_ = None;
    int depth_ = 0;
    int degrees_;
    double x_, k_, k2_;
};

// Pieces that meet at the lexer's edges: exponents with either e, operands that run on over
// letters, names that end at digits and points, and characters that cannot start a token.
const char* const pieces[] = {
    "x", "X", "k", "k2", "k3", "z", "pi", "pi2", "y", "r", "E", "2", "10", "0", "7.5", ".2", "5.",
    "2E-3", "2e-3", "1.5E+1", "2E", "1E400", "0x1", "3x", "x2", "+", "-", "*", "/", "%", "^", "!",
    "'", "\\", "(", ")", ",", "=", " ", "\t", "\r", "\n", "#", "_", "sin", "c", "sqrt", "abs", "g",
    "hyp", "atwo", "lt", "sn", "q", "sinx", "SIN", "sin2x", "E5",
};

// Equal to the bit, except that any two NaNs are equal: the sign of a NaN follows the order in
// which the compiler hands over the operands and means nothing.
bool sameValue(double a, double b) {
    // Comparing bits tells 0.0 from -0.0, which == would treat as equal.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

double evaluate(const std::string& text, int degrees, double x, double k, double k2,
                std::vector<std::string>& titles) {
    testing_hooks::clearRecordedMessageBoxes();
    EvalContext context;
    const double value = evaluateExpression(context, text.c_str(), degrees, x, k, k2, 0.0, 0.0);
    titles.clear();
    for (const auto& box : testing_hooks::recordedMessageBoxes()) titles.push_back(box.title);
    return value;
}

TEST(ReferenceEvaluator, RandomTextsGiveTheSameBitsAndBoxes) {
    testing_hooks::enableMessageBoxHook(true);
    // The fixed seed and plain remainders give the same texts on each run; the standard's
    // distributions may differ between libraries.
    std::mt19937 random(20261222);
    // Values at the edges: 171 is just above the factorial limit, and 1e300 overflows when squared
    // and is out of range for %.
    const double xs[] = {0.0, -0.0, 1.0, -2.5, 0.3, 3.0, 171.0, 1e300, NAN};
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        const int degrees = static_cast<int>(random() % 2);
        const double x = xs[random() % std::size(xs)];
        // From 0 to 1 in quarters, which sn accepts as second argument; k2 is 2 and brings up its
        // message box.
        const double k = (random() % 5) * 0.25;

        Reference reference(text.c_str(), degrees, x, k, 2.0);
        const double expected = reference.evaluate();
        std::vector<std::string> titles;
        const double ours = evaluate(text, degrees, x, k, 2.0, titles);
        ASSERT_TRUE(sameValue(ours, expected))
            << '"' << text << "\" at x = " << x << ", k = " << k << ", degrees " << degrees
            << ": " << ours << " vs " << expected;
        ASSERT_EQ(titles, reference.boxes) << '"' << text << '"';
    }
    testing_hooks::clearRecordedMessageBoxes();
    testing_hooks::enableMessageBoxHook(false);
    errorReported = 0;
}

TEST(ReferenceEvaluator, LongAndDeepTextsAgree) {
    // Texts on both sides of the limits: operands and a name longer than 79 characters, 1000
    // parentheses, which still give x+1 = 2.5, and 1001, which give the marker.
    const std::string texts[] = {
        std::string(120, '9') + "+1",
        "x" + std::string(100, 'E') + "-1",
        std::string(90, 'q') + "(2)*3",
        std::string(1000, '(') + "x+1" + std::string(1000, ')'),
        std::string(1001, '(') + "x+1",
        "2E-3" + std::string(76, '0') + "1*x",
    };
    for (const std::string& text : texts) {
        Reference reference(text.c_str(), 0, 1.5, 0.0, 0.0);
        const double expected = reference.evaluate();
        EvalContext context;
        const double ours = evaluateExpression(context, text.c_str(), 0, 1.5, 0.0, 0.0, 0.0, 0.0);
        EXPECT_TRUE(sameValue(ours, expected)) << text.substr(0, 40);
    }
}

}  // namespace
