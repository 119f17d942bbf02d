// Where curves meet: every pair of a graph, comparison and swept curves included, with the
// same accuracy and pole rule as roots.
#include <cmath>
#include <numbers>

#include "tests/analysis/analysis_fixture.h"

namespace {

constexpr double pi = std::numbers::pi;

std::vector<double> intersectionXs(const GraphPoints& points, int first, int second) {
    std::vector<double> xs;
    for (const Intersection& i : points.intersections)
        if (i.first == first && i.second == second) xs.push_back(i.x);
    return xs;
}

TEST(Intersections, MatchClosedForms) {
    struct Case {
        const char* shows;
        std::vector<std::string> texts;
        std::vector<double> xs;
        double tolerance;
    } cases[] = {
        {"sine and cosine", {"sin(x)", "cos(x)"}, {-11 * pi / 4, -7 * pi / 4, -3 * pi / 4, pi / 4, 5 * pi / 4, 9 * pi / 4}, 1e-13},
        {"a parabola and a line", {"x^2-10", "2*x"}, {1 - std::sqrt(11.0), 1 + std::sqrt(11.0)}, 1e-13},
        {"a tangent line touches once", {"x^2", "2*x-1"}, {1}, 1e-8},
        {"two poles never meet", {"1/(x-1.001)", "-1/(x-1.001)"}, {}, 0},
        {"the same curve twice is no intersection", {"sin(x)", "sin(x)"}, {}, 0},
        // One sign change between the samples at 0 and 0.02, three crossings behind it: on
        // both sides of the one found, and both on one side.
        {"three crossings in one sample step", {"(x-0.011)^3", "1E-6*(x-0.011)"}, {0.010, 0.011, 0.012}, 1e-12},
        {"two beside the crossing found", {"(x-0.005)*(x-0.012)*(x-0.013)", "1E-9*x"},
         {0.0050000892894442464, 0.01199828846893556, 0.013001622241620193}, 1e-12},
    };
    for (const Case& c : cases) {
        GraphPoints points;
        findGraphPoints(graphOf(c.texts), minusTenToTen, points);
        expectXs(intersectionXs(points, 0, 1), c.xs, c.tolerance, c.shows);
    }
}

TEST(Intersections, CurvesThatCoincideAreSaidToAndNoneMadeUp) {
    struct Case {
        const char* shows;
        std::vector<std::string> texts;
        bool coincide;
    } cases[] = {
        {"one text twice", {"x", "x"}, true},
        {"two texts that compute the same", {"sin(x)", "-sin(0-x)"}, true},
        {"undefined on the same stretch", {"sqrt(x)", "sqrt(x)*1"}, true},
        {"apart by more than rounding", {"x", "x+1E-9"}, false},
        {"defined on different stretches", {"sqrt(x)", "x/sqrt(x)"}, false},
    };
    for (const Case& c : cases) {
        GraphPoints points;
        findGraphPoints(graphOf(c.texts), minusTenToTen, points);
        const bool noted = !points.pairs.empty() && points.pairs[0].coincide;
        EXPECT_EQ(noted, c.coincide) << c.shows;
        if (c.coincide) {
            EXPECT_TRUE(points.intersections.empty()) << c.shows;
        }
    }
}

TEST(Intersections, EveryPairAndTheFirstCurvesValue) {
    GraphPoints points;
    findGraphPoints(graphOf({"x", "-x", "1"}), minusTenToTen, points);
    expectXs(intersectionXs(points, 0, 1), {0}, 1e-13, "x and -x");
    expectXs(intersectionXs(points, 0, 2), {1}, 1e-13, "x and 1");
    expectXs(intersectionXs(points, 1, 2), {-1}, 1e-13, "-x and 1");
    for (const Intersection& i : points.intersections) EXPECT_DOUBLE_EQ(i.y, i.first == 1 ? -i.x : i.x);
}

TEST(Intersections, OfOneCurveWithTheOthers) {
    AnalysisGraph graph = graphOf({"x^2-10", "sin(x)", "2*x"});
    graph.curves[2].comparison = true;
    CurveFeatures features;
    std::vector<Intersection> meets;
    findCurvePoints(graph, 2, minusTenToTen, features, meets);
    expectXs(xsOf(features.roots), {0}, 1e-13, "the selected curve's own root");
    int withParabola = 0, withSine = 0;
    for (const Intersection& i : meets) {
        EXPECT_TRUE(i.first == 2 || i.second == 2);
        (i.first == 0 ? withParabola : withSine)++;
    }
    EXPECT_EQ(withParabola, 2);
    EXPECT_EQ(withSine, 1) << "2x = sin(x) only at 0";
}

}  // namespace
