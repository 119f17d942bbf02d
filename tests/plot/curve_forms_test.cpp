// The item forms param:, polar: and implicit: as read from an item, their problems, their
// variables (t; x and y) in the steps on doubles and on ranges, and the range of t.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/compiled_expression.h"
#include "expr/evaluator.h"
#include "expr/interval_steps.h"
#include "plot/curve_forms.h"
#include "plot/quiet_evaluation.h"

namespace {

constexpr double pi = 3.14159265358979323846;

TEST(CurveForms, ReadsEachFormAndNamesWhatIsWrong) {
    struct Case {
        const char* shows;
        const char* item;
        CurveKind kind;
        const char* first;
        const char* second;
        const char* problem;  // a part of the message, or "" for none
    } cases[] = {
        {"a y = f(x) item", "x^2-10", CurveKind::Function, "", "", ""},
        {"a parametric curve", "param:cos(t),sin(t)", CurveKind::Param, "cos(t)", "sin(t)", ""},
        {"with its range", "param:t,t^2,-1,1", CurveKind::Param, "t", "t^2", ""},
        {"commas inside parentheses belong to the text", "param:max(t,1),t", CurveKind::Param, "max(t,1)", "t", ""},
        {"a polar curve", "polar:1+cos(t)", CurveKind::Polar, "1+cos(t)", "", ""},
        {"an implicit curve", "implicit:x^2+y^2-4", CurveKind::Implicit, "x^2+y^2-4", "", ""},
        {"a region", "implicit:y<sin(x)", CurveKind::Region, "y", "sin(x)", ""},
        {"a region with <=", "implicit:x^2>=y", CurveKind::Region, "x^2", "y", ""},
        {"the word in any case", "PARAM:t,t", CurveKind::Param, "t", "t", ""},
        {"a missing comma", "param:cos(t)", CurveKind::Param, "", "", "needs X and Y parted by a comma"},
        {"a range without its end", "param:t,t,0", CurveKind::Param, "", "", "B is missing"},
        {"too many parts", "param:1,2,3,4,5", CurveKind::Param, "", "", "this one has 5 parts"},
        {"too many parts of a polar curve", "polar:1,2,3,4", CurveKind::Polar, "", "", "this one has 4 parts"},
        {"a polar range without its end", "polar:1,0", CurveKind::Polar, "", "", "B is missing"},
        {"an empty text", "param:,sin(t)", CurveKind::Param, "", "", "the text of X is empty"},
        {"an empty polar text", "polar:", CurveKind::Polar, "", "", "the text of R is empty"},
        {"an empty implicit text", "implicit:", CurveKind::Implicit, "", "", "the text of F is empty"},
        {"an empty side of a relation", "implicit:y<", CurveKind::Region, "", "", "the text of R is empty"},
        {"two relations", "implicit:0<y<1", CurveKind::Implicit, "", "", "takes one relation"},
        {"a comma in an implicit item", "implicit:x,y", CurveKind::Implicit, "", "", "without a comma"},
        {"a text only the interpreter reads", "implicit:x^2!'y", CurveKind::Implicit, "", "", "too deep"},
    };
    for (const Case& c : cases) {
        CurveForm form;
        readCurveForm(c.item, form);
        EXPECT_EQ(form.kind, c.kind) << c.shows;
        if (*c.problem == '\0') {
            EXPECT_EQ(form.problem, "") << c.shows;
            EXPECT_EQ(form.first, c.first) << c.shows;
            EXPECT_EQ(form.second, c.second) << c.shows;
        } else {
            EXPECT_NE(form.problem.find(c.problem), std::string::npos) << c.shows << ": " << form.problem;
            EXPECT_NE(form.problem.find(c.item), std::string::npos) << c.shows << ": the message names the item";
        }
    }
}

TEST(CurveForms, RelationsHoldAsWritten) {
    struct Case {
        const char* item;
        Relation relation;
        bool strict;
    } cases[] = {
        {"implicit:y<x", Relation::Less, true},
        {"implicit:y>x", Relation::Greater, true},
        {"implicit:y<=x", Relation::LessOrEqual, false},
        {"implicit:y>=x", Relation::GreaterOrEqual, false},
    };
    for (const Case& c : cases) {
        CurveForm form;
        readCurveForm(c.item, form);
        EXPECT_EQ(form.relation, c.relation) << c.item;
        EXPECT_EQ(relationIsStrict(form.relation), c.strict) << c.item;
        EXPECT_EQ(relationHolds(form.relation, 0), !c.strict) << c.item << " at the boundary";
    }
}

double run(const char* text, TextVariables variables, double x, double y, int degrees = 0) {
    CompiledExpression steps;
    EXPECT_TRUE(compileExpression(text, variables, steps)) << text;
    EvalContext context;
    return runCompiledExpression(steps, context, text, degrees, x, 0.5, 2, 3, 4, y);
}

// t is the variable of a parameter text (an x there is worth 0), x and y those of a text of the
// plane; the classic reading of the same texts is unchanged (y worth 0, t a name).
TEST(CurveForms, TheVariablesOfEachTextHaveTheirValues) {
    EXPECT_EQ(run("t^2+x", TextVariables::Parameter, 3, 0), 9);
    EXPECT_EQ(run("sin t", TextVariables::Parameter, 0.25, 0), std::sin(0.25));
    EXPECT_EQ(run("2*t+k+k2", TextVariables::Parameter, 1, 0), 2 + 0.5 + 2);
    EXPECT_EQ(run("sin t", TextVariables::Parameter, 30, 0, 1), std::sin(30 * (pi / 180))) << "degrees";
    EXPECT_EQ(run("x*y-Y", TextVariables::Plane, 2, 3), 3);
    EXPECT_EQ(run("x*y", TextVariables::Classic, 2, 3), 0) << "y is an operand worth 0 in a classic text";
    EvalContext context;
    EXPECT_EQ(interpretExpression(context, "t+1", 0, 5, 0, 0, 0, 0), run("t+1", TextVariables::Classic, 5, 9));
}

TEST(CurveForms, TheStepsOnRangesTakeTheSecondVariable) {
    CompiledExpression steps;
    ASSERT_TRUE(compileExpression("x^2+y^2-4", TextVariables::Plane, steps));
    IntervalInputs inputs;
    inputs.x = {1, 2};
    inputs.y = {-1, 0.5};
    const IntervalResult r = runIntervalSteps(steps, inputs);
    EXPECT_LE(r.lo, 1 + 0 - 4);
    EXPECT_GE(r.hi, 4 + 1 - 4);
    EXPECT_FALSE(r.mayBeUndefined);
    inputs.y = {3, 4};
    EXPECT_GT(runIntervalSteps(steps, inputs).lo, 0) << "a box off the circle is proved empty";
}

// The range runner holds the double runner's value at every point of a box of x and y, for
// texts where x and y play different parts.
TEST(CurveForms, TheRangesOfTextsOfThePlaneHoldTheirPoints) {
    const char* texts[] = {"x^2+y^2-4", "y-sin(x)", "x*y-1", "y/x", "sqrt(y-x)", "(x-y)^2", "atwo(y,x)", "x-2*y"};
    for (const char* text : texts) {
        CompiledExpression steps;
        ASSERT_TRUE(compileExpression(text, TextVariables::Plane, steps)) << text;
        EvalContext context;
        QuietEvaluation quiet;  // sqrt's domain errors show no box
        for (double x0 = -2; x0 < 2; x0 += 0.7) {
            for (double y0 = -2; y0 < 2; y0 += 0.9) {
                IntervalInputs inputs;
                inputs.x = {x0, x0 + 0.3};
                inputs.y = {y0, y0 + 0.2};
                const IntervalResult r = runIntervalSteps(steps, inputs);
                for (int i = 0; i <= 4; ++i) {
                    for (int j = 0; j <= 4; ++j) {
                        const double x = x0 + 0.3 * i / 4, y = y0 + 0.2 * j / 4;
                        errorReported = 0;
                        const double v = runCompiledExpression(steps, context, text, 0, x, 0, 0, 0, 0, y);
                        if (errorReported || v == errorMarker || std::isnan(v)) {
                            EXPECT_TRUE(r.mayBeUndefined) << text << " at " << x << ", " << y;
                            continue;
                        }
                        EXPECT_TRUE(r.hasValues && r.lo <= v && v <= r.hi)
                            << text << " at " << x << ", " << y << ": " << v << " outside [" << r.lo << ", " << r.hi << "]";
                    }
                }
            }
        }
    }
    errorReported = 0;
}

TEST(CurveForms, TheRangeOfTIsItsTextsOrAWholeTurn) {
    struct Case {
        const char* shows;
        const char* item;
        int degrees;
        double from, to;
        const char* problem;
    } cases[] = {
        {"a whole turn in radians", "param:t,t", 0, 0, 2 * pi, ""},
        {"a whole turn in degrees", "polar:1", 1, 0, 360, ""},
        {"texts of the range, read with k", "param:t,t,-k,pi", 0, -0.5, pi, ""},
        {"A equal to B", "polar:1,1,2-1", 0, 0, 0, "A equals B"},
        {"an end without a value", "param:t,t,0,1/0", 0, 0, 0, "has an end without a value"},
    };
    for (const Case& c : cases) {
        CurveForm form;
        readCurveForm(c.item, form);
        ASSERT_EQ(form.problem, "") << c.shows;
        double from = 0, to = 0;
        std::string problem;
        const bool ok = curveParameterRange(form, c.degrees, 0.5, FixedParameters{}, from, to, problem);
        EXPECT_EQ(ok, *c.problem == '\0') << c.shows;
        if (ok) {
            EXPECT_DOUBLE_EQ(from, c.from) << c.shows;
            EXPECT_DOUBLE_EQ(to, c.to) << c.shows;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.shows << ": " << problem;
        }
    }
    EXPECT_EQ(errorReported, 0);
}

}  // namespace
