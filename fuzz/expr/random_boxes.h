// How the interval fuzzers turn an input into checks: the input is a function text, which must
// have interval steps, and it seeds a random stream that draws twelve boxes of inputs (x, and
// now and then k, as ranges) for the harness's check.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "expr/interval_steps.h"
#include "platform/testing_dialogs.h"

// A range around one of the centres, up to twice one of the half widths to each side.
template <size_t C, size_t W>
ValueRange boxFrom(const double (&centres)[C], const double (&halfWidths)[W], std::mt19937_64& random) {
    const double c = centres[random() % C];
    const double w = halfWidths[random() % W];
    std::uniform_real_distribution<double> shift(-1.0, 1.0);
    const double lo = c - w * (1.0 + shift(random)), hi = c + w * (1.0 + shift(random));
    return {std::fmin(lo, hi), std::fmax(lo, hi)};
}

// The point a share t (0 to 1) of the way across r, inside it (an end where the range is too
// wide for the sum).
inline double pointIn(ValueRange r, double t) {
    if (r.lo == r.hi) return r.lo;
    double p = r.lo * (1.0 - t) + r.hi * t;
    if (!std::isfinite(p)) p = t < 0.5 ? r.lo : r.hi;
    return std::fmin(std::fmax(p, r.lo), r.hi);
}

// boxAround(random) draws a range; check(text, compiled, inputs, random) checks one box. k is a
// range once in kRangeOneIn boxes, else 0.5.
template <class BoxAround, class Check>
int checkRandomBoxes(const std::uint8_t* data, std::size_t size, unsigned kRangeOneIn, BoxAround boxAround,
                     Check check) {
    auto text = std::make_unique<char[]>(size + 1);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    CompiledExpression compiled;
    if (!compileIntervalSteps(text.get(), compiled)) return 0;
    std::uint64_t seed = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 0x100000001b3ULL;
    std::mt19937_64 random(seed);
    for (int b = 0; b < 12; ++b) {
        IntervalInputs in;
        in.degrees = static_cast<int>(random() % 2);
        in.x = boxAround(random);
        in.k = random() % kRangeOneIn == 0 ? boxAround(random) : pointRange(0.5);
        in.k2 = pointRange(2.0);
        in.k3 = pointRange(-1.5);
        in.k4 = pointRange(0.25);
        check(text.get(), compiled, in, random);
    }
    testing_hooks::clearRecordedMessageBoxes();
    return 0;
}
