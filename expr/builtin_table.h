// The names of the built-in functions.
#pragma once

enum class Builtin : unsigned char {
    None, Sin, Cos, Tan, Asin, Acos, Atan, Atwo, Ln, Log, Sqrt, Exp, Abs, Hyp, Sinh, Cosh,
    Isinh, Icosh, Gamma, Sn, Cn, Dn, EllipticF, EllipticK, EllipticE, EllipticEc,
    Lt, Lte, Gt, Gte, Eq,
};

// The function a name token stands for, compared whole and case-sensitively; None if none.
Builtin findBuiltin(const char* name);

// True for the functions that read a second argument.
inline bool takesSecondArgument(Builtin function) {
    switch (function) {
        case Builtin::Atwo: case Builtin::Hyp: case Builtin::Sn: case Builtin::Cn:
        case Builtin::Dn: case Builtin::EllipticF: case Builtin::EllipticE:
        case Builtin::Lt: case Builtin::Lte: case Builtin::Gt: case Builtin::Gte: case Builtin::Eq:
            return true;
        default:
            return false;
    }
}
