// qvtplot analyze as a user runs it: graph files in, the points of their curves, values and
// areas out as JSON or as a table, and the exit status of each outcome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/long_drawing.h"
#include "tests/tools/tool_run.h"
#include "tests/tools/usage_error.h"

namespace {

using nlohmann::json;

// A graph file of the start settings with the fields given changed.
struct Graph {
    // The text before the first "=" is a label: the curve of this function is named "x^2-10" in
    // the output. An empty comparison gives no comparison curve.
    std::string function = "Function=x^2-10", comparison;
    std::string xMin = "-10", xMax = "10", xSteps = "4";
    std::string parmMin = "0", parmMax = "0", parmSteps = "0";
    std::string angle = "Radians", type = "Linear";

    std::string text() const {
        // Values go into the file as they stand, without a check, so a test can also put line
        // breaks into the function field, as the data graph does.
        const std::pair<const char*, std::string> lines[] = {
            {"Main Title: ", "X-Y Graph"}, {"Y-Axis Title: ", "Y-Axis"}, {"Y-Min Value: ", "-10"},
            {"Y-Max Value: ", "10"}, {"Y-Steps: ", "4"}, {"X-Axis Title: ", "X-Axis"}, {"X-Min Value: ", xMin},
            {"X-Max Value: ", xMax}, {"X-Steps: ", xSteps}, {"Parm-Min Value: ", parmMin},
            {"Parm-Max Value: ", parmMax}, {"Parm-Steps: ", parmSteps}, {"k2: ", "0"}, {"k3: ", "0"},
            {"k4: ", "0"}, {"Function/Data: ", function}, {"Comp. Function: ", comparison},
            {"Degrees/Radians: ", angle}, {"Gridlines: ", "Grid Lines Off"}, {"Auto Scale: ", "Y Auto Scale OFF"},
            {" Graph Type: ", type}, {"Time Saved: ", ""}};
        std::string out = "File Type: Quorvantigraph$\r\n";
        // Each entry is closed by "$" and CR LF, including the empty ones, so all the keys are
        // present whatever the test changes.
        for (const auto& [key, value] : lines) out += std::string(key) + value + "$\r\n";
        return out;
    }
};

class AnalyzeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qvt_analyze_test_XXXXXX";
        // mkdtemp replaces the X's in place, which is why pattern is a writable array, and creates
        // a folder of its own for each test.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string file(const Graph& graph, const std::string& name = "graph.qvt") const {
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before the tool opens it. Binary mode keeps CR LF as written. A second graph
        // under the same name replaces the first, so it must be analysed before the next is
        // written.
        std::ofstream(dir + "/" + name, std::ios::binary) << graph.text();
        return dir + "/" + name;
    }
    static ToolRun analyze(std::vector<std::string> args) {
        // args is a copy, so a caller's list stays without the subcommand and can still be quoted
        // in a failure message.
        args.insert(args.begin(), "analyze");
        return runProgram(QVTPLOT_PATH, args, "", ToolEnvironment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}});
    }
    static json parsed(const ToolRun& run) {
        // ASSERT_EQ cannot be used in a function that returns a value, so a bad status is recorded
        // here and the test goes on. Text that is no JSON gives a discarded value instead of an
        // exception from the parser.
        EXPECT_EQ(run.status, 0) << run.err;
        return json::parse(run.out, nullptr, false);
    }

    std::string dir;
};

::testing::AssertionResult near(const json& value, double expected, double tolerance) {
    // null stands for an undefined value in the output; it is reported as a failure here, as
    // get<double>() would throw on it.
    if (!value.is_number()) return ::testing::AssertionFailure() << value << " is no number";
    // Relative above 1 and absolute below: with a tolerance of 1e-13, an expected 8.63 may be off
    // by 8.63e-13, but 0.043 or 0 by 1e-13.
    double allowed = tolerance * std::fmax(1.0, std::fabs(expected));
    if (std::fabs(value.get<double>() - expected) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << value << " is not within " << allowed << " of " << expected;
}

TEST_F(AnalyzeTest, JsonOfTheDefaultGraphWithAComparisonCurve) {
    Graph graph;
    graph.comparison = "c=2*x";
    const ToolRun run = analyze({file(graph), "--json", "--at", "3", "--area", "0:3"});
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.out.back(), '\n');
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line";
    const json out = parsed(run);
    ASSERT_TRUE(out.is_object()) << run.out;

    // The shape: the keys in this order, every list present.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& item : ordered.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"curves", "intersections"}));
    keys.clear();
    for (const auto& item : ordered["curves"][0].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "kind", "comparison", "k", "roots", "minima", "maxima", "undecided", "values", "areas"}));

    const json& parabola = out["curves"][0];
    EXPECT_EQ(parabola["name"], "x^2-10");
    EXPECT_EQ(parabola["comparison"], false);
    EXPECT_TRUE(parabola["k"].is_null());
    ASSERT_EQ(parabola["roots"].size(), 2u);
    EXPECT_TRUE(near(parabola["roots"][0], -std::sqrt(10.0), 1e-15));
    EXPECT_TRUE(near(parabola["roots"][1], std::sqrt(10.0), 1e-15));
    EXPECT_EQ(parabola["minima"], json::parse("[[0, -10]]"));
    EXPECT_EQ(parabola["maxima"], json::array());
    EXPECT_EQ(parabola["values"][0]["x"], 3);
    EXPECT_EQ(parabola["values"][0]["y"], -1);
    EXPECT_TRUE(near(parabola["values"][0]["slope"], 6, 1e-9));
    EXPECT_TRUE(near(parabola["areas"][0]["value"], -21, 1e-12));
    EXPECT_LT(parabola["areas"][0]["error"].get<double>(), 1e-10);

    const json& line = out["curves"][1];
    EXPECT_EQ(line["name"], "CE's 2*x");
    EXPECT_EQ(line["comparison"], true);
    EXPECT_EQ(line["roots"], json::parse("[0]"));
    ASSERT_EQ(out["intersections"].size(), 2u);
    EXPECT_EQ(out["intersections"][1]["curves"], json::parse(R"(["x^2-10", "CE's 2*x"])"));
    EXPECT_TRUE(near(out["intersections"][0]["x"], 1 - std::sqrt(11.0), 1e-13));
    EXPECT_TRUE(near(out["intersections"][1]["x"], 1 + std::sqrt(11.0), 1e-13));
    EXPECT_TRUE(near(out["intersections"][1]["y"], 2 + 2 * std::sqrt(11.0), 1e-13));
}

// Every curve is listed with its kind; only functions of x have roots, extrema, values and
// areas, and only they meet other curves (the circle crosses y = x - 1 but is no function of x).
TEST_F(AnalyzeTest, CurvesOfOtherFormsAreListedWithTheirKindAndNothingElse) {
    Graph graph;
    graph.function = "f=x-1=param:2*cos(t),2*sin(t)=polar:1+cos(t)=implicit:x^2+y^2-4=implicit:y<=sin(x)";
    const ToolRun run = analyze({file(graph), "--json", "--at", "1", "--area", "0:1"});
    EXPECT_EQ(run.status, 0) << run.err;
    const json out = parsed(run);
    const char* kinds[] = {"function", "param", "polar", "implicit", "region"};
    ASSERT_EQ(out["curves"].size(), 5u) << run.out;
    for (size_t c = 0; c < 5; ++c) {
        const json& curve = out["curves"][c];
        EXPECT_EQ(curve["kind"], kinds[c]);
        if (c == 0) {
            EXPECT_EQ(curve["roots"], json::parse("[1]"));
            continue;
        }
        EXPECT_EQ(curve["roots"], json::array()) << kinds[c];
        EXPECT_EQ(curve["minima"], json::array()) << kinds[c];
        EXPECT_EQ(curve["maxima"], json::array()) << kinds[c];
        EXPECT_TRUE(curve["values"][0]["y"].is_null()) << kinds[c];
        EXPECT_TRUE(curve["areas"][0]["value"].is_null()) << kinds[c];
    }
    EXPECT_EQ(out["curves"][4]["name"], "implicit:y<=sin(x)") << "the relation is one item";
    EXPECT_EQ(out["intersections"], json::array());
}

TEST_F(AnalyzeTest, NumbersAreTheShortestTextsThatReadBack) {
    Graph graph;
    graph.function = "f=sin(x)=x^3-3*x";
    const ToolRun run = analyze({file(graph), "--json", "--at", "0.1", "--area", "0:1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Names such as "x^3-3*x" contain digits that the number pattern would match, so each quoted
    // string is emptied first.
    const std::string numbers = std::regex_replace(run.out, std::regex(R"("[^"]*")"), "\"\"");  // no names
    const std::regex number(R"(-?[0-9][0-9.eE+-]*)");
    int checked = 0;
    for (auto it = std::sregex_iterator(numbers.begin(), numbers.end(), number); it != std::sregex_iterator(); ++it) {
        const std::string text = it->str();
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        char shortest[32];
        // to_chars without a precision writes the fewest digits that read back to the same double,
        // so a number printed as 0.10000000000000001 would differ from its shortest form, 0.1.
        auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
        EXPECT_EQ(text, std::string(shortest, end));
        ++checked;
    }
    // Without a lower bound the test would pass if the pattern matched nothing.
    EXPECT_GT(checked, 20);
    EXPECT_NE(run.out.find("\"x\": 0.1,"), std::string::npos) << run.out;
}

TEST_F(AnalyzeTest, UndefinedIsNullAndNoFailure) {
    Graph graph;
    // A further "=" separates functions, so this text gives two curves: sqrt(x)-2 and 1/(x-1.5).
    // The first has no value at −1; the second is infinite at 1.5, inside both areas.
    graph.function = "f=sqrt(x)-2=1/(x-1.5)";
    const json out = parsed(analyze({file(graph), "--json", "--at", "-1", "--area", "-1:9", "--area", "0:9"}));
    const json& root = out["curves"][0];
    EXPECT_EQ(root["roots"], json::parse("[4]"));
    EXPECT_TRUE(root["values"][0]["y"].is_null());
    EXPECT_TRUE(root["values"][0]["slope"].is_null());
    EXPECT_TRUE(root["areas"][0]["value"].is_null()) << "sqrt has no value below 0";
    EXPECT_TRUE(root["areas"][0]["error"].is_null());
    // The integral of √x − 2 from 0 to 9 is 18 − 18 = 0, so near applies its tolerance as an
    // absolute one.
    EXPECT_TRUE(near(root["areas"][1]["value"], 2.0 / 3 * 27 - 18, 1e-12));
    const json& pole = out["curves"][1];
    // The pole changes the sign of the curve without a zero, so a search by sign change alone
    // would report 1.5.
    EXPECT_EQ(pole["roots"], json::array()) << "a pole is no root";
    EXPECT_TRUE(pole["areas"][1]["value"].is_null()) << "infinite inside";
}

TEST_F(AnalyzeTest, SweptLogarithmicDegreesAndData) {
    Graph swept;
    swept.function = "f=x^2-k";
    // Two steps give the two ends of the range, k = 1 and k = 4, and one curve for each; x² − 4
    // then has the roots −2 and 2.
    swept.parmMin = "1", swept.parmMax = "4", swept.parmSteps = "2";
    json out = parsed(analyze({file(swept), "--json"}));
    ASSERT_EQ(out["curves"].size(), 2u);
    EXPECT_EQ(out["curves"][1]["name"], "x^2-k, k=4");
    EXPECT_EQ(out["curves"][1]["k"], 4);
    EXPECT_EQ(out["curves"][1]["roots"], json::parse("[-2, 2]"));

    Graph logX;
    logX.function = "f=sin(ln(x))";
    // sin(ln x) is zero at x = e^(nπ). Between 0.01 and 100 lie e^−π = 0.043, 1 and e^π = 23.1;
    // the next ones, 0.0019 and 535, fall outside.
    logX.type = "LogX", logX.xMin = "0.01", logX.xMax = "100", logX.xSteps = "1";
    out = parsed(analyze({file(logX), "--json"}));
    const double pi = std::acos(-1.0);
    ASSERT_EQ(out["curves"][0]["roots"].size(), 3u) << out;
    EXPECT_TRUE(near(out["curves"][0]["roots"][0], std::exp(-pi), 1e-13));
    EXPECT_TRUE(near(out["curves"][0]["roots"][2], std::exp(pi), 1e-13));

    Graph degrees;
    degrees.function = "f=sin(x)";
    degrees.angle = "Degrees", degrees.xMin = "0", degrees.xMax = "400";
    // The graph itself starts at 0, which is a root too; starting at 10 leaves 180 and 360.
    out = parsed(analyze({file(degrees), "--json", "--from", "10"}));
    EXPECT_EQ(out["curves"][0]["roots"], json::parse("[180, 360]")) << "--from narrows the range";

    Graph data;
    // Number pairs are data and not a function: there is no curve to analyse, yet the run succeeds
    // and both lists are present but empty.
    data.function = "1,2\n3,4";
    EXPECT_EQ(parsed(analyze({file(data), "--json"})), json::parse(R"({"curves": [], "intersections": []})"));
}

TEST_F(AnalyzeTest, TheTableAPersonReads) {
    Graph graph;
    graph.comparison = "c=2*x";
    const ToolRun run = analyze({file(graph), "--at", "3", "--area", "0:3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Columns are padded to their widest entry, so a longer name or number moves every row. Each
    // curve's points come in order of x, and the intersections follow after all curves.
    const std::string expected =
        "curve     kind          x                    y\n"
        "x^2-10    root          -3.1622776601683795  0\n"
        "x^2-10    minimum       0                    -10\n"
        "x^2-10    root          3.1622776601683795   0\n"
        "CE's 2*x  root          0                    0\n"
        "x^2-10    intersection  -2.3166247903554     -4.6332495807108  with CE's 2*x\n"
        "x^2-10    intersection  4.3166247903554      8.6332495807108   with CE's 2*x\n";
    // Only the start is compared, because the tables for --at and --area follow. The searches
    // below stop before the slope and the error estimate, so their digits stay open.
    EXPECT_EQ(run.out.substr(0, expected.size()), expected) << run.out;
    EXPECT_NE(run.out.find("\ncurve     x  y   slope\nx^2-10    3  -1  "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ncurve     from  to  area "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nx^2-10    0     3   -21  "), std::string::npos) << run.out;
}

// What the interval form adds to the JSON: a curve's undecided ranges, a coinciding pair, and
// a range as wide as the doubles go.
TEST_F(AnalyzeTest, UndecidedRangesCoincidingCurvesAndTheWidestRange) {
    Graph same;
    same.function = "f=x";
    same.comparison = "c=x";
    json out = parsed(analyze({file(same), "--json"}));
    EXPECT_EQ(out["intersections"], json::parse(R"([{"curves": ["x", "CE's x"], "coincide": true}])"));
    EXPECT_EQ(out["curves"][0]["undecided"], json::array());

    // x-x is 0 to the evaluator, but its bounds over a range are as wide as the range: no root
    // of x-x+1E-30 can be ruled out, and none is made up.
    Graph undecidable;
    undecidable.function = "f=x-x+1E-30";
    out = parsed(analyze({file(undecidable), "--json"}));
    EXPECT_EQ(out["curves"][0]["roots"], json::array());
    EXPECT_EQ(out["curves"][0]["undecided"], json::parse("[[-10, 10]]"));

    Graph widest;
    widest.function = "f=x-1";
    widest.xMin = "-1E308";
    widest.xMax = "1E308";
    out = parsed(analyze({file(widest), "--json"}));
    EXPECT_EQ(out["curves"][0]["roots"], json::parse("[1]"));
}

TEST_F(AnalyzeTest, FilesThatCannotBeReadAndBadUsage) {
    Graph graph;
    const std::string good = file(graph);
    ToolRun run = analyze({good, dir + "/missing.qvt", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing.qvt"), std::string::npos);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "the readable file is still analysed";

    const std::vector<std::vector<std::string>> bad = {
        {},
        {good, "--area", "1"},
        {good, "--area", "a:b"},
        {good, "--area"},
        {good, "--from", "x"},
        {good, "--to"},
        {good, "--from", "2", "--to", "1"},
        {good, "--from", "1", "--to", "1"},
        {good, "--from", "20"},
        {good, "--at", "1,5"},
        {good, "--colour"},
        {good, "--from", "-1E400"},
        {good, "--to", "1E999"},
        {good, "--at", "1E400"},
        {good, "--area", "0:1E400"},
    };
    for (const auto& args : bad) expectUsageError(analyze(args), quotedArguments(args));
}

TEST_F(AnalyzeTest, ALostOutputIsAFailure) {
    Graph graph;
    // Writing to /dev/full fails with "no space left", possibly only when buffered output is
    // flushed, so the tool has to check the stream at its end to notice the loss.
    const ToolRun run = runProgram(QVTPLOT_PATH, {"analyze", file(graph), "--json"}, "",
                                   ToolEnvironment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"LC_ALL=C"}},
                                   ToolStreams{"", "/dev/full"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos) << run.err;
}

// The hostile graph (minutes of work) is stopped at the limit with nothing written; within
// the limit the output is the one without it.
TEST_F(AnalyzeTest, TimeLimitStopsALongAnalysisAndWritesNothing) {
    Graph hostile;
    hostile.function = longFunctionText();
    // parmMin stays 0, so k runs from 0 to 1 in 1000 steps, each with a curve of 32,000 terms.
    hostile.parmMax = "1";
    hostile.parmSteps = std::to_string(longDrawingSweepSteps);
    const auto begin = std::chrono::steady_clock::now();
    const ToolRun run = analyze({file(hostile), "--json", "--time-limit", "0.5"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(run.status, 5);
    // Not even a partial document may appear, since a reader could take it for a result.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "qvtplot: stopped: the time limit of 0.5 s passed; nothing written\n");
    // Far above the limit of 0.5 s to allow for a slow machine, yet well short of the minutes the
    // full analysis takes.
    EXPECT_LT(seconds, 30);

    const std::string plain = file(Graph{}, "plain.qvt");
    const ToolRun limited = analyze({plain, "--json", "--time-limit", "600"});
    EXPECT_EQ(limited.status, 0) << limited.err;
    // A limit that is not reached must leave the output the same to the byte.
    EXPECT_EQ(limited.out, analyze({plain, "--json"}).out);
    // Zero is refused as bad usage; it does not mean "no limit".
    expectUsageError(analyze({plain, "--time-limit", "0"}), "--time-limit 0");
    expectUsageError(analyze({plain, "--time-limit"}), "--time-limit");
}

}  // namespace
