// The 46 names of the 30 built-in functions, looked up by their first character.
#include "expr/builtin_table.h"

namespace {

struct BuiltinName {
    const char* name;
    Builtin function;
};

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

struct FirstCharIndex {
    unsigned char begin[128] = {};
    unsigned char end[128] = {};
};

constexpr FirstCharIndex makeIndex() {
    FirstCharIndex index;
    for (int i = 0; i < builtinNameCount; ++i) {
        const auto c = static_cast<unsigned char>(builtinNames[i].name[0]);
        if (index.end[c] == 0) index.begin[c] = static_cast<unsigned char>(i);
        index.end[c] = static_cast<unsigned char>(i + 1);
    }
    return index;
}

constexpr FirstCharIndex firstCharIndex = makeIndex();

// Whole-string equality from the second character on; stops at the first difference.
inline bool sameTail(const char* a, const char* b) {
    for (int i = 1;; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == '\0') return true;
    }
}

}  // namespace

Builtin findBuiltin(const char* name) {
    const auto first = static_cast<unsigned char>(name[0]);
    if (first >= 128) return Builtin::None;
    for (int i = firstCharIndex.begin[first]; i < firstCharIndex.end[first]; ++i) {
        if (sameTail(name, builtinNames[i].name)) return builtinNames[i].function;
    }
    return Builtin::None;
}

bool takesSecondArgument(Builtin function) {
    switch (function) {
        case Builtin::Atwo: case Builtin::Hyp: case Builtin::Sn: case Builtin::Cn:
        case Builtin::Dn: case Builtin::EllipticF: case Builtin::EllipticE:
        case Builtin::Lt: case Builtin::Lte: case Builtin::Gt: case Builtin::Gte: case Builtin::Eq:
            return true;
        default:
            return false;
    }
}
