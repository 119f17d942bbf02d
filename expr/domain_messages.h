// The titles and texts of the built-in functions' domain-error message boxes.
#pragma once

// Pairs the title of a domain-error message box with its body text, one constant per failing
// function; both pointers refer to string literals, which last as long as the program and must not
// be freed, and each newline fixes a line break in the box.
struct DomainMessage {
    const char* title;
    const char* text;
};

inline constexpr DomainMessage inverseSineMessage{
    "Inverse sine Error", "The argument must be between\n-1 and +1 for inverse sine."};
inline constexpr DomainMessage inverseCosineMessage{
    "Inverse cosine Error", "The argument must be between\n-1 and +1 for inverse cosine."};
// The base 10 logarithm and the square root carry the same body, so only the title tells the user
// which function failed.
inline constexpr DomainMessage naturalLogMessage{"Natural Log Error", "The argument must be positive."};
inline constexpr DomainMessage base10LogMessage{"Base 10 Log Error", "The argument must be positive."};
inline constexpr DomainMessage squareRootMessage{"Square Root Error", "The argument must be positive."};
inline constexpr DomainMessage inverseHyperbolicCosineMessage{
    "Inverse hyperbolic cosine", "The argument of inverse cosh must be >= 1"};
inline constexpr DomainMessage ellipticSineMessage{
    "Elliptical Sine", "k (second parameter) must be greater\nthan zero and less than one."};
// Admits k = 1, as the delta's text does; the sine's text excludes it.
inline constexpr DomainMessage ellipticCosineMessage{
    "Elliptical Cosine", "k (second parameter) must be greater\nthan zero and less or equal to one."};
inline constexpr DomainMessage ellipticDeltaMessage{
    "Elliptical Delta", "k (second parameter) must be greater\nthan zero and less or equal to one."};
inline constexpr DomainMessage incompleteFirstKindMessage{
    "Incomplete Elliptical Integral of First Kind",
    "k (second parameter) must be greater\nthan zero and less than one."};
// 1 is excluded because the integral grows without bound towards it; at 0 it is pi/2.
inline constexpr DomainMessage completeFirstKindMessage{
    "Complete Elliptic Integral of first kind", "The argument must be less than 1\nand >= zero."};
inline constexpr DomainMessage incompleteSecondKindMessage{
    "Incomplete Elliptical Integral of Second Kind",
    "k (second parameter) must be greater\nor equal to zero and less or equal to one."};
// 1 is allowed here, since this integral stays finite and equals 1 there.
inline constexpr DomainMessage completeSecondKindMessage{
    "Complete Elliptic Integral of second kind", "The argument must be <= 1\nand >= zero."};
