#include "plot/curve_forms.h"

#include <cmath>
#include <strings.h>

#include "expr/evaluator.h"
#include "plot/quiet_evaluation.h"

namespace {

constexpr double twoPi = 6.283185307179586476925286766559;

// How the item names itself in a message: as typed, cut where it is long.
std::string itemNamed(std::string_view item) {
    constexpr std::size_t longest = 60;
    if (item.size() <= longest) return std::string(item);
    return std::string(item.substr(0, longest)) + "...";
}

// The parts between the commas outside parentheses.
std::vector<std::string> partsOf(std::string_view text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool opensWith(std::string_view item, const char* word) {
    const std::size_t length = std::char_traits<char>::length(word);
    return item.size() >= length && strncasecmp(item.data(), word, length) == 0;
}

// Reads a part into steps, or says why it cannot be read.
bool readSteps(const std::string& text, TextVariables variables, CompiledExpression& steps, const char* name,
               const std::string& item, std::string& problem) {
    if (compileExpression(text.c_str(), variables, steps)) return true;
    problem = "In the item " + item + ": the text of " + name +
              " is too deep to draw as a curve of this kind (more than 100 parentheses open, or a chain such as "
              "x^2!' that only y = f(x) items can read)";
    return false;
}

// Where the relation of a region text lies: its operator and the two sides. False when the
// text holds none; more than one is a problem.
bool findRelation(const std::string& text, CurveForm& form, const std::string& item) {
    std::size_t at = std::string::npos, length = 0;
    int found = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<' && text[i] != '>') continue;
        ++found;
        at = i;
        length = i + 1 < text.size() && text[i + 1] == '=' ? 2 : 1;
        const bool less = text[i] == '<';
        form.relation = length == 2 ? (less ? Relation::LessOrEqual : Relation::GreaterOrEqual)
                                    : (less ? Relation::Less : Relation::Greater);
        i += length - 1;
    }
    if (found == 0) return false;
    if (found > 1) {
        form.problem = "In the item " + item + ": a region takes one relation, L < R (or >, <=, >=), not " +
                       std::to_string(found);
        return true;
    }
    form.first = text.substr(0, at);
    form.second = text.substr(at + length);
    return true;
}

void readParam(const std::string& body, const std::string& item, CurveForm& form) {
    std::vector<std::string> parts = partsOf(body);
    if (parts.size() == 1) {
        form.problem = "In the item " + item + ": param: needs X and Y parted by a comma (param: X, Y or param: X, Y, A, B)";
        return;
    }
    if (parts.size() == 3) {
        form.problem = "In the item " + item + ": param: takes the range of t as A, B after X, Y; B is missing";
        return;
    }
    if (parts.size() > 4) {
        form.problem = "In the item " + item + ": param: takes X, Y or X, Y, A, B; this one has " +
                       std::to_string(parts.size()) + " parts";
        return;
    }
    const char* names[] = {"X", "Y", "A", "B"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (blank(parts[i])) {
            form.problem = "In the item " + item + ": the text of " + names[i] + " is empty";
            return;
        }
    }
    form.first = parts[0];
    form.second = parts[1];
    if (parts.size() == 4) {
        form.hasRange = true;
        form.from = parts[2];
        form.to = parts[3];
    }
    if (!readSteps(form.first, TextVariables::Parameter, form.firstSteps, "X", item, form.problem)) return;
    readSteps(form.second, TextVariables::Parameter, form.secondSteps, "Y", item, form.problem);
}

void readPolar(const std::string& body, const std::string& item, CurveForm& form) {
    std::vector<std::string> parts = partsOf(body);
    if (parts.size() == 2) {
        form.problem = "In the item " + item + ": polar: takes the range of t as A, B after R; B is missing";
        return;
    }
    if (parts.size() > 3) {
        form.problem = "In the item " + item + ": polar: takes R or R, A, B; this one has " +
                       std::to_string(parts.size()) + " parts";
        return;
    }
    const char* names[] = {"R", "A", "B"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (blank(parts[i])) {
            form.problem = "In the item " + item + ": the text of " + names[i] + " is empty";
            return;
        }
    }
    form.first = parts[0];
    if (parts.size() == 3) {
        form.hasRange = true;
        form.from = parts[1];
        form.to = parts[2];
    }
    readSteps(form.first, TextVariables::Parameter, form.firstSteps, "R", item, form.problem);
}

void readImplicit(const std::string& body, const std::string& item, CurveForm& form) {
    if (partsOf(body).size() > 1) {
        form.problem = "In the item " + item + ": implicit: takes one text, F or L < R, without a comma between parts";
        return;
    }
    if (findRelation(body, form, item)) {
        if (!form.problem.empty()) return;
        form.kind = CurveKind::Region;
        if (blank(form.first) || blank(form.second)) {
            form.problem = "In the item " + item + ": the text of " + (blank(form.first) ? "L" : "R") + " is empty";
            return;
        }
        // The boundary is where L - R = 0; each side keeps its own reading.
        readSteps("(" + form.first + ")-(" + form.second + ")", TextVariables::Plane, form.firstSteps, "L - R", item,
                  form.problem);
        return;
    }
    if (blank(body)) {
        form.problem = "In the item " + item + ": the text of F is empty";
        return;
    }
    form.first = body;
    readSteps(form.first, TextVariables::Plane, form.firstSteps, "F", item, form.problem);
}

}  // namespace

const char* curveKindName(CurveKind kind) {
    switch (kind) {
        case CurveKind::Param: return "param";
        case CurveKind::Polar: return "polar";
        case CurveKind::Implicit: return "implicit";
        case CurveKind::Region: return "region";
        case CurveKind::Function: break;
    }
    return "function";
}

bool opensImplicitItem(const char* text, std::size_t length) { return opensWith({text, length}, "implicit:"); }

void readCurveForm(std::string_view item, CurveForm& form) {
    form = CurveForm{};
    const std::string named = itemNamed(item);
    form.item = named;
    if (opensWith(item, "param:")) {
        form.kind = CurveKind::Param;
        readParam(std::string(item.substr(6)), named, form);
    } else if (opensWith(item, "polar:")) {
        form.kind = CurveKind::Polar;
        readPolar(std::string(item.substr(6)), named, form);
    } else if (opensWith(item, "implicit:")) {
        form.kind = CurveKind::Implicit;
        readImplicit(std::string(item.substr(9)), named, form);
    }
}

void readCurveForms(const ItemList& items, std::vector<CurveForm>& forms) {
    forms.resize(items.items.size());
    for (std::size_t i = 0; i < items.items.size(); ++i) readCurveForm(items.items[i], forms[i]);
}

bool anyCurveForm(const std::vector<CurveForm>& forms) {
    for (const CurveForm& form : forms) {
        if (form.kind != CurveKind::Function) return true;
    }
    return false;
}

bool curveParameterRange(const CurveForm& form, int angleUnit, double k, const FixedParameters& fixed,
                         double& from, double& to, std::string& problem) {
    from = 0;
    to = angleUnit != 0 ? 360.0 : twoPi;
    if (!form.hasRange) return true;
    QuietEvaluation quiet;
    EvalContext context;
    auto valueOf = [&](const std::string& text, double& value) {
        errorReported = 0;
        value = evaluateExpression(context, text.c_str(), angleUnit, 0.0, k, fixed.k2, fixed.k3, fixed.k4);
        return errorReported == 0 && value != errorMarker && std::isfinite(value);
    };
    const std::string named = "In the item " + form.item + ": ";
    if (!valueOf(form.from, from) || !valueOf(form.to, to)) {
        problem = named + "the range of t, " + form.from + " to " + form.to + ", has an end without a value";
        return false;
    }
    if (from == to) {
        problem = named + "the range of t, " + form.from + " to " + form.to + ", is empty: A equals B";
        return false;
    }
    return true;
}

bool relationHolds(Relation relation, double difference) {
    switch (relation) {
        case Relation::Less: return difference < 0;
        case Relation::Greater: return difference > 0;
        case Relation::LessOrEqual: return difference <= 0;
        case Relation::GreaterOrEqual: return difference >= 0;
    }
    return false;
}
