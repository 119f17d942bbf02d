// qvtplot as a user runs it: arguments, standard input, output, standard error, exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/tool_run.h"
#include "tests/tools/usage_error.h"

namespace {

// Runs qvtplot with the arguments, feeding `input` on standard input.
ToolRun runTool(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& extraEnvironment = {}) {
    // The empty first list takes no variable away, so the tool sees the test's own environment
    // with `extraEnvironment` set on top of it.
    return runProgram(QVTPLOT_PATH, args, input, ToolEnvironment{{}, extraEnvironment});
}

struct ToolCase {
    const char* shows;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it has to
// stay in the namespace of ToolCase. A failing case is then listed by its `shows` text.
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.shows; }

class QvtplotTest : public ::testing::TestWithParam<ToolCase> {};

// Both streams are compared whole, so a stray message or a missing last line break fails a case
// even when the value is right.
TEST_P(QvtplotTest, PrintsAndExits) {
    const ToolCase& c = GetParam();
    const ToolRun run = runTool(c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.shows;
    EXPECT_EQ(run.out, c.out) << c.shows;
    EXPECT_EQ(run.err, c.err) << c.shows;
}

INSTANTIATE_TEST_SUITE_P(Commands, QvtplotTest, ::testing::Values(
    ToolCase{"one line per x", {"eval", "--x", "1", "--x", "2.5", "--x", "-3", "x^2-10"}, "", 0,
             "-9\n-3.75\n-1\n", ""},
    ToolCase{"x is 0 without --x", {"eval", "x+1"}, "", 0, "1\n", ""},
    ToolCase{"17 significant digits", {"eval", "1/3"}, "", 0, "0.33333333333333331\n", ""},
    ToolCase{"exponent form", {"eval", "2E-303"}, "", 0, "1.9999999999999999e-303\n", ""},
    ToolCase{"the error marker by name", {"eval", "1/0"}, "", 0, "error-marker\n", ""},
    ToolCase{"parameters", {"eval", "--k", "1", "--k2", "2", "--k3", "3", "--k4", "4", "k+k2*10+k3*100+k4*1000"},
             "", 0, "4321\n", ""},
    ToolCase{"degrees", {"eval", "--degrees", "sin(90)+asin(1)"}, "", 0, "91\n", ""},
    ToolCase{"domain error: box on stderr, status 3", {"eval", "sqrt(-1)"}, "", 3, "error-marker\n",
             "Square Root Error: The argument must be positive.\n"},
    ToolCase{"line breaks of a box text as \\n", {"eval", "asin(2)"}, "", 3, "error-marker\n",
             "Inverse sine Error: The argument must be between\\n-1 and +1 for inverse sine.\n"},
    ToolCase{"text from standard input", {"eval", "--x", "2", "-"}, "x+1\n", 0, "3\n", ""},
    ToolCase{"a text that begins with --", {"eval", "--", "--3"}, "", 0, "-3\n", ""},
    ToolCase{"a text that begins with one dash is no option", {"eval", "--x", "2", "-x"}, "", 0, "-2\n", ""},
    ToolCase{"--help after -- is a text", {"prep", "--", "--help"}, "", 0, "--help\ndata\n", ""},
    ToolCase{"prep of a function input", {"prep", "Function=x^2-10"}, "", 0, "x^2-10\nfunction\n", ""},
    ToolCase{"prep of a data input", {"prep", "-"}, "1,2\r\n3,4", 0, "1,2\n3,4\ndata\n", ""},
    ToolCase{"prep with a macro", {"prep", "-"}, "sym a 5\r\n=a*x {times}", 0, "5*x\nfunction\n", ""}));

// Here x is the second parameter of sn, so 2 and 3 are out of its range and 0.5 is within it. A
// failing sample still prints a line, 0, and the samples after it are still evaluated.
TEST(Qvtplot, EveryFailingSampleShowsItsBox) {
    const ToolRun run = runTool({"eval", "--x", "2", "--x", "0.5", "--x", "3", "sn(1,x)"});
    EXPECT_EQ(run.status, 3);
    const std::string box =
        "Elliptical Sine: k (second parameter) must be greater\\nthan zero and less than one.\n";
    // Two failing samples give the same text twice: equal messages are not merged.
    EXPECT_EQ(run.err, box + box);
    // This has to stop the test on failure: with three line breaks the output holds at least three
    // characters, so `size() - 2` below cannot wrap around.
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
    EXPECT_EQ(run.out.substr(0, 2), "0\n");
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "0\n");
}

// 0.5*3+0.25 is 1.75. A tool that followed the locale would expect or print a comma where this one
// has a point.
TEST(Qvtplot, DecimalCommaLocaleChangesNeitherInputNorOutput) {
    const ToolRun run = runTool({"eval", "--x", "0.5", "x*3+0.25"}, "", {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1.75\n");
}

TEST(Qvtplot, Help) {
    const ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("qvtplot eval [--degrees] [--x V]..."), std::string::npos);
    EXPECT_NE(run.out.find("qvtplot prep TEXT"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

// Each command's --help: its own usage lines and every option it takes, each with its line,
// wherever among the options it stands; nothing is done besides.
TEST(Qvtplot, EachCommandHasItsOwnHelp) {
    const std::string notWritten = ::testing::TempDir() + "help_wrote_nothing.png";
    struct Case {
        std::vector<std::string> args;
        std::string usage;                // the help's first usage line
        std::vector<std::string> options;  // some of the lines it lists
    } cases[] = {
        {{"eval", "--help"}, "qvtplot eval [--degrees]", {"--degrees ", "--x V ", "--k4 V "}},
        {{"prep", "--help"}, "qvtplot prep TEXT", {}},
        {{"render", "--help"}, "qvtplot render FILE.qvt -o OUT.png|OUT.svg", {"-o OUT ", "--size WIDTHxHEIGHT ", "--curve N ", "--time-limit S "}},
        {{"render", "graph.qvt", "-o", notWritten, "--help"}, "qvtplot render FILE.qvt", {"--out-dir DIR "}},
        {{"analyze", "--json", "--help"}, "qvtplot analyze FILE.qvt...", {"--at X ", "--area X1:X2 ", "--time-limit S "}},
    };
    for (const Case& c : cases) {
        const std::string shown = quotedArguments(c.args);
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, 0) << shown << run.err;
        EXPECT_EQ(run.err, "") << shown;
        EXPECT_EQ(run.out.rfind("Usage:\n  " + c.usage, 0), 0u) << shown << run.out;
        const std::size_t options = run.out.find("\nOptions:\n");
        ASSERT_NE(options, std::string::npos) << shown << run.out;
        for (const std::string& option : c.options) {
            EXPECT_NE(run.out.find("\n  " + option, options), std::string::npos) << shown << option;
        }
        EXPECT_NE(run.out.find("\n  --help ", options), std::string::npos) << shown;
        EXPECT_EQ(run.out.find("qvtplot " + std::string(c.args[0] == "eval" ? "prep" : "eval")), std::string::npos)
            << shown << ": another command's usage";
    }
    EXPECT_FALSE(std::ifstream(notWritten).good()) << "the render before --help was not done";
}

// Every command reads its options the same way and says what is wrong in the same words,
// pointing to its own help.
TEST(Qvtplot, UsageErrorsAreTheSameForEveryCommandAndNameItsHelp) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"plot", "x"}, "unknown command 'plot' (try 'qvtplot --help')"},
        {{"eval", "--y", "1", "x"}, "eval takes no option '--y' (try 'qvtplot eval --help')"},
        {{"prep", "--x", "t"}, "prep takes no option '--x' (try 'qvtplot prep --help')"},
        {{"render", "g.qvt", "--x", "1"}, "render takes no option '--x' (try 'qvtplot render --help')"},
        {{"analyze", "g.qvt", "-o", "x"}, "analyze takes no option '-o' (try 'qvtplot analyze --help')"},
        {{"eval", "x", "--x"}, "--x needs a number (try 'qvtplot eval --help')"},
        {{"analyze", "g.qvt", "--at", ""}, "--at needs a number (try 'qvtplot analyze --help')"},
        {{"render", "g.qvt", "--calls", "--time-limit"}, "--time-limit needs a number of seconds (try 'qvtplot render --help')"},
        {{"analyze", "g.qvt", "--time-limit"}, "--time-limit needs a number of seconds (try 'qvtplot analyze --help')"},
        {{"render", "g.qvt", "--calls", "--area", "3"}, "--area needs X1:X2, two numbers, not '3' (try 'qvtplot render --help')"},
        {{"analyze", "g.qvt", "--area", "3"}, "--area needs X1:X2, two numbers, not '3' (try 'qvtplot analyze --help')"},
        {{"render", "g.qvt", "--size", "16x8193", "--calls"},
         "--size needs WIDTHxHEIGHT, each from 16 to 8192, not '16x8193' (try 'qvtplot render --help')"},
        {{"render", "g.qvt", "--calls", "--calls"}, "--calls given twice (try 'qvtplot render --help')"},
        {{"analyze", "g.qvt", "--from", "1", "--from", "2"}, "--from given twice (try 'qvtplot analyze --help')"},
        {{"render", "g.qvt"}, "render needs -o OUT, --out-dir DIR or --calls (try 'qvtplot render --help')"},
        {{"eval", "x", "y"}, "more than one TEXT given (try 'qvtplot eval --help')"},
    };
    for (const auto& [args, problem] : cases) {
        const ToolRun run = runTool(args);
        expectUsageError(run, quotedArguments(args));
        EXPECT_EQ(run.err, "qvtplot: " + problem + "\n");
    }
}

// The system's reasons in the words the cases expect, whatever the environment's language.
const ToolEnvironment englishReasons{{}, {"LC_ALL=C"}};

// On Linux each write to /dev/full fails with "no space left". Output is often buffered, so the
// failure may first show at the final flush, and the exit status has to take that into account.
TEST(Qvtplot, OutputThatCannotBeWrittenIsReportedAndStatus1) {
    const std::string reported = "qvtplot: cannot write to standard output: No space left on device\n";
    struct Case {
        const char* shows;
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {"eval", {"eval", "1+1"}, 1, reported},
        {"prep", {"prep", "y=x"}, 1, reported},
        {"help", {"--help"}, 1, reported},
        {"version", {"--version"}, 1, reported},
        {"a lost output outweighs a domain error", {"eval", "sqrt(-1)"}, 1,
         "Square Root Error: The argument must be positive.\n" + reported},
        {"a bad usage writes nothing there", {"eval"}, 2, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = runProgram(QVTPLOT_PATH, c.args, "", englishReasons, ToolStreams{"", "/dev/full"});
        EXPECT_EQ(run.status, c.status) << c.shows;
        // The status was already compared above; the empty `err` of this case is only a
        // placeholder, since a usage error does print a line.
        if (c.status == 2) continue;  // its usage line is checked elsewhere
        EXPECT_EQ(run.err, c.err) << c.shows;
    }
}

TEST(Qvtplot, StandardInputThatCannotBeReadIsAnInputError) {
    // A folder can be opened for reading, but reading from it fails. The tool therefore starts
    // normally and meets the error at its first read, which must not pass for an empty text.
    const std::string folder = ::testing::TempDir();
    for (const char* command : {"eval", "prep"}) {
        const ToolRun run = runProgram(QVTPLOT_PATH, {command, "-"}, "", englishReasons, ToolStreams{folder, ""});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, "") << command << ": nothing evaluated";
        EXPECT_EQ(run.err, "qvtplot: cannot read standard input: Is a directory\n") << command;
    }
}

TEST(Qvtplot, BadUsageGetsOneLineAndStatus2) {
    // Besides missing and surplus words, the list holds numbers that are only partly readable:
    // "1e" begins like a number but has no exponent digits, and an empty value must not count as
    // 0.
    const std::vector<std::vector<std::string>> usages = {
        {}, {"plot", "x"}, {"eval"}, {"eval", "--x"}, {"eval", "--x", "abc", "x"},
        {"eval", "--x", "1e", "x"}, {"eval", "--x", "", "x"}, {"eval", "--y", "1", "x"},
        {"eval", "x", "y"}, {"prep", "--x", "1", "t"}, {"prep"}, {"--help", "eval"},
        {"--version", "eval"},
    };
    for (const auto& args : usages) {
        expectUsageError(runTool(args), quotedArguments(args));
    }
}

}  // namespace
