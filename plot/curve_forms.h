// The curve forms of an item: besides y = f(x), an item of a function text may be a parametric
// curve ("param: X, Y[, A, B]"), a polar curve ("polar: R[, A, B]"), an implicit curve
// ("implicit: F") or a region ("implicit: L < R", also >, <=, >=). One description of the item
// serves the drawing, the pointer readout and the analysis.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_expression.h"
#include "plot/split_items.h"
#include "plot/sweep.h"

enum class CurveKind { Function, Param, Polar, Implicit, Region };
enum class Relation { Less, Greater, LessOrEqual, GreaterOrEqual };

// The word analyze and the readout use: "function", "param", "polar", "implicit", "region".
const char* curveKindName(CurveKind kind);

struct CurveForm {
    CurveKind kind = CurveKind::Function;
    // param: X and Y; polar: R in `first`; implicit: F; region: L and R of the relation.
    std::string first, second;
    Relation relation = Relation::Less;
    // The range of t as its two texts, when given; else 0 to 2 pi (0 to 360 in degrees).
    bool hasRange = false;
    std::string from, to;
    // Why the item cannot be drawn (a missing comma, too many parts, an empty text, texts the
    // steps cannot read); empty when it can.
    std::string problem;
    std::string item;  // the item as typed (cut where long), for messages
    // The texts read into steps (param: X, Y; polar: R; implicit and region: F = L - R).
    CompiledExpression firstSteps, secondSteps;
};

// The item's form. A Function item is left to the classic drawing and keeps no copy.
void readCurveForm(std::string_view item, CurveForm& form);

// The forms of all the items of a text, in order.
void readCurveForms(const ItemList& items, std::vector<CurveForm>& forms);

// Whether any item of the list has another form than y = f(x).
bool anyCurveForm(const std::vector<CurveForm>& forms);

// Whether an item opens with the word of the implicit form (where "<=" and ">=" stay whole).
bool opensImplicitItem(const char* text, std::size_t length);

// The range of t of a param or polar curve for this sweep step: its texts evaluated at x = 0,
// or 0 to 2 pi (0 to 360). False, with `problem` set, when an end has no value or both are equal.
bool curveParameterRange(const CurveForm& form, int angleUnit, double k, const FixedParameters& fixed,
                         double& from, double& to, std::string& problem);

// The title of the message that names an item that cannot be drawn.
inline constexpr const char* curveFormErrorTitle = "Curve Form Error";

// Whether the relation holds for the value of L - R.
bool relationHolds(Relation relation, double difference);
inline bool relationIsStrict(Relation relation) { return relation == Relation::Less || relation == Relation::Greater; }
