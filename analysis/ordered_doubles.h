// Doubles as integers that count them in order, so that "the midpoint" of two doubles can
// mean the double halfway between them in count: bisection on it reaches two adjacent doubles
// in at most 64 steps, whatever their exponents.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

inline std::int64_t orderedKey(double x) {
    std::int64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // Negative doubles count down as their bit pattern counts up; -0 and +0 share key 0.
    return bits >= 0 ? bits : std::numeric_limits<std::int64_t>::min() - bits;
}

inline double fromOrderedKey(std::int64_t key) {
    std::int64_t bits = key >= 0 ? key : std::numeric_limits<std::int64_t>::min() - key;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// The double halfway (in count) between a and b; a itself when they are adjacent or equal.
inline double orderedMidpoint(double a, double b) {
    std::int64_t ka = orderedKey(a), kb = orderedKey(b);
    if (ka > kb) std::swap(ka, kb);
    std::uint64_t distance = static_cast<std::uint64_t>(kb) - static_cast<std::uint64_t>(ka);
    return fromOrderedKey(ka + static_cast<std::int64_t>(distance / 2));
}

// Whether no double lies strictly between a and b.
inline bool adjacentOrEqual(double a, double b) {
    std::int64_t ka = orderedKey(a), kb = orderedKey(b);
    std::uint64_t distance = ka > kb ? static_cast<std::uint64_t>(ka) - static_cast<std::uint64_t>(kb)
                                     : static_cast<std::uint64_t>(kb) - static_cast<std::uint64_t>(ka);
    return distance <= 1;
}
