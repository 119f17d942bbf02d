// The 46 names of the 30 built-in functions, looked up by their first character.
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

// Grouped by first character; the lookup only walks the group of the token's first character.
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

// For each first character, the range of its names in the table; for each name its packed form.
struct NameIndex {
    unsigned char begin[128] = {};
    unsigned char end[128] = {};
    std::uint64_t key[builtinNameCount] = {};
};

constexpr NameIndex makeIndex() {
    NameIndex index;
    for (int i = 0; i < builtinNameCount; ++i) {
        const auto c = static_cast<unsigned char>(builtinNames[i].name[0]);
        if (index.end[c] == 0) index.begin[c] = static_cast<unsigned char>(i);
        index.end[c] = static_cast<unsigned char>(i + 1);
        index.key[i] = packName(builtinNames[i].name, lengthOf(builtinNames[i].name));
    }
    return index;
}

constexpr NameIndex nameIndex = makeIndex();

constexpr bool groupedByFirstCharacter() {
    for (int i = 0; i < builtinNameCount; ++i) {
        const auto c = static_cast<unsigned char>(builtinNames[i].name[0]);
        for (int j = nameIndex.begin[c]; j < nameIndex.end[c]; ++j) {
            if (builtinNames[j].name[0] != builtinNames[i].name[0]) return false;
        }
        if (lengthOf(builtinNames[i].name) > longestName) return false;
    }
    return true;
}
static_assert(groupedByFirstCharacter(), "names of one first character must stand together");

}  // namespace

Builtin findBuiltin(const char* name) {
    const auto first = static_cast<unsigned char>(name[0]);
    if (first == 0 || first >= 128) return Builtin::None;
    std::uint64_t key = first;
    for (std::size_t i = 1; name[i] != '\0'; ++i) {
        if (i >= longestName) return Builtin::None;
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    }
    for (int i = nameIndex.begin[first]; i < nameIndex.end[first]; ++i) {
        if (nameIndex.key[i] == key) return builtinNames[i].function;
    }
    return Builtin::None;
}
