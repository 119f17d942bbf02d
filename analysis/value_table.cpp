#include "analysis/value_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/slope.h"
#include "plot/drawing_watch.h"
#include "plot/quiet_evaluation.h"

namespace {

// Exact decimals are kept below this size, so that sums and products of a few of them with a
// row count stay far inside 128 bits.
constexpr __int128 decimalLimit = static_cast<__int128>(1000000000000000000LL) * 1000000000000000000LL;  // 1e36

struct Decimal {
    __int128 mantissa = 0;
    int exponent = 0;
};

// The shortest decimal that reads back as the value: digits times a power of ten.
Decimal decimalOf(double value) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    Decimal d;
    bool negative = false;
    int digitsAfterPoint = 0;
    bool afterPoint = false;
    char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '-') negative = true;
        else if (*p == '.') afterPoint = true;
        else {
            d.mantissa = d.mantissa * 10 + (*p - '0');
            if (afterPoint) ++digitsAfterPoint;
        }
    }
    int exponent = 0;
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    d.exponent = exponent - digitsAfterPoint;
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

// The mantissa of d at a smaller exponent, or false when it would grow past decimalLimit.
bool scaledTo(const Decimal& d, int exponent, __int128& out) {
    out = d.mantissa;
    for (int e = d.exponent; e > exponent; --e) {
        if (out >= decimalLimit / 10 || out <= -decimalLimit / 10) return false;
        out *= 10;
    }
    return true;
}

double readDecimal(__int128 mantissa, int exponent) {
    char text[80];
    char* p = text + 40;  // digits written backwards from here
    char* digitsEnd = p;
    bool negative = mantissa < 0;
    unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-mantissa) : static_cast<unsigned __int128>(mantissa);
    do {
        *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    char* end = digitsEnd;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double value = 0;
    std::from_chars(p, end, value);
    return value;
}

}  // namespace

TableStepsCheck planTableSteps(double from, double to, double step, int curves, TableSteps& steps) {
    steps = TableSteps{};
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) return TableStepsCheck::NotFinite;
    if (step == 0) return TableStepsCheck::StepIsZero;
    if ((to - from) * step < 0) return TableStepsCheck::StepLeadsAway;
    const double span = to - from;
    const double largest = std::fmax(std::fabs(from), std::fabs(to));
    if (std::fabs(step) < 1e-15 * largest) return TableStepsCheck::StepTooSmall;
    const double estimate = span / step;  // at least 0; an infinity when the span overflows
    const long long allowed = valueTableRowLimit / std::max(curves, 1);
    if (!(estimate < static_cast<double>(allowed))) return TableStepsCheck::TooManyRows;

    steps.from = from;
    steps.to = to;
    steps.step = step;
    Decimal a = decimalOf(from), b = decimalOf(to), s = decimalOf(step);
    steps.exponent = std::min({a.exponent, b.exponent, s.exponent});
    __int128 last = 0;
    steps.decimal = scaledTo(a, steps.exponent, steps.first) && scaledTo(b, steps.exponent, last) &&
                    scaledTo(s, steps.exponent, steps.increment);
    long long intervals = 0;
    if (steps.decimal) {
        const __int128 span = last - steps.first;
        intervals = static_cast<long long>(span / steps.increment);
        // A step that misses `to` by a billionth of itself (a rounded tenth of the span) ends
        // there all the same.
        const long double remainder = std::fabs(static_cast<long double>(span - steps.increment * intervals));
        const long double whole = std::fabs(static_cast<long double>(steps.increment));
        if (remainder > 0 && whole - remainder <= 1e-9L * whole) ++intervals;
    } else {
        // Far apart in size: whole steps in doubles, with room for the rounding of the division.
        intervals = static_cast<long long>(std::floor(estimate + 1e-9));
    }
    if (intervals + 1 > allowed) return TableStepsCheck::TooManyRows;
    steps.count = static_cast<int>(intervals + 1);
    // The last row is `to` itself where the steps land on it (within that billionth).
    steps.endsOnTo = std::fabs(from + step * static_cast<double>(intervals) - to) <= 1e-9 * std::fabs(step);
    return TableStepsCheck::Fine;
}

double tableX(const TableSteps& steps, int i) {
    if (i == steps.count - 1 && steps.endsOnTo) return steps.to;
    if (steps.decimal) return readDecimal(steps.first + steps.increment * i, steps.exponent);
    return steps.from + steps.step * i;
}

std::vector<ValueRow> valueTableRows(const AnalysisGraph& graph, const std::vector<int>& curves, const TableSteps& steps) {
    std::vector<ValueRow> rows;
    QuietEvaluation quiet;
    EvalContext context;
    for (int c : curves) {
        if (c < 0 || c >= static_cast<int>(graph.curves.size())) continue;
        CurveFunction curve = curveFunction(graph, graph.curves[static_cast<size_t>(c)]);
        AnalysedFunction f{&curve, nullptr, &context};
        for (int i = 0; i < steps.count && !drawingStopRequested(); ++i) {
            ValueRow row;
            row.curve = c;
            row.x = tableX(steps, i);
            row.y = f(row.x);
            row.defined = !std::isnan(row.y);
            if (row.defined) {
                Slope slope = slopeAt(f, row.x, slopeStartInRange(graph.range, row.x));
                row.slopeDefined = slope.defined;
                row.slope = slope.value;
            }
            rows.push_back(row);
        }
    }
    return rows;
}
