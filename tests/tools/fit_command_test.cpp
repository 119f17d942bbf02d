// qvtplot fit as a user runs it: graph files with data and a comparison model in, the fitted
// parameters out as JSON or as a table, and the exit status of each outcome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tools/tool_run.h"
#include "tests/tools/usage_error.h"

namespace {

using nlohmann::json;

// A graph file with this main input and comparison function; the rest as the program starts.
std::string graphText(const std::string& data, const std::string& comparison, const std::string& k2 = "1",
                      const std::string& k3 = "1") {
    const std::pair<const char*, std::string> lines[] = {
        {"Main Title: ", "X-Y Graph"}, {"Y-Axis Title: ", "Y-Axis"}, {"Y-Min Value: ", "-10"},
        {"Y-Max Value: ", "10"}, {"Y-Steps: ", "4"}, {"X-Axis Title: ", "X-Axis"}, {"X-Min Value: ", "-10"},
        {"X-Max Value: ", "10"}, {"X-Steps: ", "4"}, {"Parm-Min Value: ", "0"},
        {"Parm-Max Value: ", "0"}, {"Parm-Steps: ", "0"}, {"k2: ", k2}, {"k3: ", k3},
        {"k4: ", "0"}, {"Function/Data: ", data}, {"Comp. Function: ", comparison},
        {"Degrees/Radians: ", "Radians"}, {"Gridlines: ", "Grid Lines Off"}, {"Auto Scale: ", "Y Auto Scale OFF"},
        {" Graph Type: ", "Linear"}, {"Time Saved: ", ""}};
    std::string out = "File Type: Quorvantigraph$\r\n";
    for (const auto& [key, value] : lines) out += std::string(key) + value + "$\r\n";
    return out;
}

// Growth data near y = 1.0 * exp(1.0 * x), two sets: the second lies on y = 2 * exp(0.5 * x).
const std::string growth = "0,1\r\n1,2.7\r\n2,7.4\r\n3,20.1";
const std::string twoSets = growth + "\r\n@\r\n0,2\r\n1,3.3\r\n2,5.44\r\n3,8.96";

class FitCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qvt_fit_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string file(const std::string& text, const std::string& name = "graph.qvt") const {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    }
    static ToolRun fit(std::vector<std::string> args, std::vector<std::string> environment = {}) {
        args.insert(args.begin(), "fit");
        return runProgram(QVTPLOT_PATH, args, "", ToolEnvironment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"}, environment});
    }

    std::string dir;
};

TEST_F(FitCommandTest, JsonOfAReferenceProblemHasTheCertifiedValues) {
    const ToolRun run = fit({std::string(QVT_FIT_REFERENCE_DIR) + "/misra1a_start1.qvt", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line a file";
    const json result = json::parse(run.out);
    EXPECT_EQ(result["converged"], true);
    EXPECT_EQ(result["stopped"], "converged");
    EXPECT_FALSE(result.contains("reason"));
    ASSERT_EQ(result["parameters"].size(), 2u);
    EXPECT_EQ(result["parameters"][0]["name"], "k2");
    EXPECT_NEAR(result["parameters"][0]["value"].get<double>(), 238.94212918, 1e-5);
    EXPECT_NEAR(result["parameters"][0]["error"].get<double>(), 2.7070075241, 1e-6);
    EXPECT_NEAR(result["parameters"][1]["value"].get<double>(), 0.00055015643181, 1e-12);
    EXPECT_NEAR(result["rss"].get<double>(), 0.12455138894, 1e-9);
    EXPECT_NEAR(result["residual_sd"].get<double>(), 0.10187876330, 1e-9);
    EXPECT_EQ(result["points"], 14);
    EXPECT_GT(result["iterations"].get<int>(), 0);
    EXPECT_EQ(result["correlation"][0][0], 1);
    EXPECT_LT(result["correlation"][0][1].get<double>(), -0.99);
    // The shortest text that reads back to the same double: no run of trailing digits.
    EXPECT_EQ(run.out.find("00000"), std::string::npos) << run.out;
}

TEST_F(FitCommandTest, ExitStatusOfEachOutcome) {
    const std::string good = file(graphText(growth, "c=k2*exp(k3*x)"), "good.qvt");
    const std::string singular = file(graphText(growth, "c=k2*k3*x"), "singular.qvt");
    const std::string functions = file(graphText("Function=x^2", "c=k2*x"), "functions.qvt");
    const std::string noModel = file(graphText(growth, ""), "nomodel.qvt");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* onError;  // part of standard error; "" for none
    } cases[] = {
        {"converged", {good}, 0, ""},
        {"singular: ran, did not converge", {singular, "--json"}, 6, ""},
        {"a file that is not there", {dir + "/missing.qvt"}, 1, "missing.qvt"},
        {"functions, not data", {functions}, 1, "not data"},
        {"no comparison function", {noModel}, 1, "no comparison function"},
        {"one of two files cannot be fitted", {good, functions, "--json"}, 1, "not data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = fit(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.onError), std::string::npos) << run.err;
    }
    const ToolRun both = fit({good, functions, "--json"});
    EXPECT_EQ(std::count(both.out.begin(), both.out.end(), '\n'), 1) << "the file that could be fitted is written";

    const json notConverged = json::parse(fit({singular, "--json"}).out);
    EXPECT_EQ(notConverged["converged"], false);
    EXPECT_EQ(notConverged["stopped"], "singular");
    EXPECT_NE(notConverged["reason"].get<std::string>().find("k2 and k3"), std::string::npos);
    EXPECT_TRUE(notConverged["parameters"][0]["error"].is_null());
    EXPECT_TRUE(notConverged["correlation"].is_null());
}

TEST_F(FitCommandTest, BadUsageWritesNothing) {
    const std::string good = file(graphText(twoSets, "c=k2*exp(k3*x)"));
    const std::vector<std::vector<std::string>> cases = {
        {good, "--params", "k5"},      {good, "--params", "k2,k2"},  {good, "--params", "k4"},
        {good, "--set", "3"},          {good, "--set", "0"},         {good, "--set", "two"},
        {good, "--params"},            {good, "--wrong"},            {},
    };
    for (const auto& args : cases) expectUsageError(fit(args), quotedArguments(args));
}

TEST_F(FitCommandTest, ParamsAndSetChooseWhatIsFitted) {
    const std::string graph = file(graphText(twoSets, "c=k2*exp(k3*x)", "1", "0.5"));
    const json second = json::parse(fit({graph, "--set", "2", "--json"}).out);
    EXPECT_EQ(second["points"], 4);
    EXPECT_NEAR(second["parameters"][0]["value"].get<double>(), 2, 0.01);
    EXPECT_NEAR(second["parameters"][1]["value"].get<double>(), 0.5, 0.01);

    const json onlyK2 = json::parse(fit({graph, "--set", "2", "--params", "k2", "--json"}).out);
    ASSERT_EQ(onlyK2["parameters"].size(), 1u);
    EXPECT_EQ(onlyK2["parameters"][0]["name"], "k2");

    const json all = json::parse(fit({graph, "--json"}).out);
    EXPECT_EQ(all["points"], 8);
}

TEST_F(FitCommandTest, TableAndJsonAreTheSameUnderADecimalCommaLocale) {
    const std::string graph = file(graphText(growth, "c=k2*exp(k3*x)"));
    for (const char* form : {"--json", ""}) {
        SCOPED_TRACE(form);
        std::vector<std::string> args = {graph};
        if (*form) args.push_back(form);
        const ToolRun plain = fit(args, {"LC_ALL=C"});
        const ToolRun comma = fit(args, {"LC_ALL=de_DE.UTF-8"});
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(comma.status, 0) << comma.err;
        EXPECT_EQ(comma.out, plain.out);
        EXPECT_NE(plain.out.find("0.99"), std::string::npos) << "k2 near 1, with a decimal point: " << plain.out;
    }
    const ToolRun table = fit({graph});
    EXPECT_NE(table.out.find("parameter  value"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("stopped      converged"), std::string::npos) << table.out;
}

TEST_F(FitCommandTest, TheTimeLimitStopsALongFit) {
    // 2000 points and a model of 12,000 terms: every trial point costs 24 million steps.
    std::string data, model = "c=k2*x+k3";
    for (int i = 0; i < 2000; ++i) data += std::to_string(i) + "," + std::to_string(2 * i + 1) + "\r\n";
    for (int i = 0; i < 12000; ++i) model += "+0*x";
    const ToolRun run = fit({file(graphText(data, model)), "--json", "--time-limit", "0.2"});
    EXPECT_EQ(run.status, 5) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("time limit"), std::string::npos) << run.err;
}

}  // namespace
