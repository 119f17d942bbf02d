// The 46 names of the 30 built-in functions, looked up through a small hash table.
#include "expr/builtin_table.h"

#include <cstddef>
#include <cstdint>

namespace {

struct BuiltinName {
    const char* name;
    Builtin function;
};

constexpr std::size_t lengthOf(const char* s) {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

constexpr BuiltinName builtinNames[] = {
    {"F", Builtin::EllipticF},
    {"K", Builtin::EllipticK},
    {"abs", Builtin::Abs},   {"ac", Builtin::Acos},   {"acos", Builtin::Acos},
    {"as", Builtin::Asin},   {"asin", Builtin::Asin}, {"aT", Builtin::Atwo},
    {"at", Builtin::Atan},   {"atan", Builtin::Atan}, {"atwo", Builtin::Atwo},
    {"c", Builtin::Cos},     {"ch", Builtin::Cosh},   {"cn", Builtin::Cn},
    {"cos", Builtin::Cos},   {"cosh", Builtin::Cosh},
    {"dn", Builtin::Dn},
    {"e", Builtin::Exp},     {"ec", Builtin::EllipticEc}, {"ei", Builtin::EllipticE},
    {"eq", Builtin::Eq},     {"exp", Builtin::Exp},
    {"fi", Builtin::EllipticF},
    {"g", Builtin::Gamma},   {"gamma", Builtin::Gamma}, {"gt", Builtin::Gt}, {"gte", Builtin::Gte},
    {"hy", Builtin::Hyp},    {"hyp", Builtin::Hyp},
    {"ich", Builtin::Icosh}, {"icosh", Builtin::Icosh}, {"ish", Builtin::Isinh},
    {"isinh", Builtin::Isinh},
    {"l", Builtin::Ln},      {"ln", Builtin::Ln},     {"log", Builtin::Log},
    {"lt", Builtin::Lt},     {"lte", Builtin::Lte},
    {"s", Builtin::Sin},     {"sh", Builtin::Sinh},   {"sin", Builtin::Sin},
    {"sinh", Builtin::Sinh}, {"sn", Builtin::Sn},     {"sq", Builtin::Sqrt},
    {"sqrt", Builtin::Sqrt},
    {"tan", Builtin::Tan},
};
constexpr int builtinNameCount = sizeof(builtinNames) / sizeof(builtinNames[0]);
static_assert(builtinNameCount == 46);

constexpr std::size_t longestName = 5;

// A name of at most 5 characters packed into one integer, first character lowest.
constexpr std::uint64_t packName(const char* s, std::size_t length) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < length; ++i) key |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * i);
    return key;
}

// The packed names in an open-addressed table, so a lookup is one multiplication and, for
// nearly every name, one comparison. An empty slot has the key 0, which no name packs to.
constexpr std::size_t slotCount = 128;  // a power of two, well above the 46 names
constexpr std::size_t slotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 57);  // the top 7 bits
}

struct NameSlots {
    std::uint64_t key[slotCount] = {};
    Builtin function[slotCount] = {};
};

constexpr NameSlots makeSlots() {
    NameSlots slots;
    for (const BuiltinName& entry : builtinNames) {
        const std::uint64_t key = packName(entry.name, lengthOf(entry.name));
        std::size_t s = slotOf(key);
        while (slots.key[s] != 0) s = (s + 1) % slotCount;
        slots.key[s] = key;
        slots.function[s] = entry.function;
    }
    return slots;
}

constexpr NameSlots nameSlots = makeSlots();

constexpr bool everyNameFitsAndIsFound() {
    for (const BuiltinName& entry : builtinNames) {
        const std::size_t length = lengthOf(entry.name);
        if (length == 0 || length > longestName) return false;
        const std::uint64_t key = packName(entry.name, length);
        std::size_t s = slotOf(key);
        while (nameSlots.key[s] != key) s = (s + 1) % slotCount;
        if (nameSlots.function[s] != entry.function) return false;
    }
    return true;
}
static_assert(everyNameFitsAndIsFound());

}  // namespace

Builtin findBuiltin(const char* name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; name[i] != '\0'; ++i) {
        if (i >= longestName) return Builtin::None;
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    }
    // The empty name packs to 0 and so meets an empty slot, whose function is None.
    for (std::size_t s = slotOf(key);; s = (s + 1) % slotCount) {
        if (nameSlots.key[s] == key || nameSlots.key[s] == 0) return nameSlots.function[s];
    }
}
