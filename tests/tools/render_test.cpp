// qvtplot render as a user runs it, with no display at all: graph files in, PNG, SVG, PDF and
// call traces out, messages on standard error, and the exit status of each outcome.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/locale_guard.h"
#include "tests/support/long_drawing.h"
#include "tests/tools/tool_run.h"
#include "tests/tools/usage_error.h"

namespace {

// Every way Qt could find a display is taken away: render must pick its own platform.
const ToolEnvironment noDisplay{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}};

// Puts the subcommand in front of the arguments and gives an empty standard input. Tests that need
// input text or redirected streams call runProgram themselves and have to pass "render" and the
// environment on their own.
ToolRun render(const std::vector<std::string>& args, ToolEnvironment environment = noDisplay) {
    std::vector<std::string> all = {"render"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(QVTPLOT_PATH, all, "", environment);
}

// The values of a graph file's 23 lines, the settings at start unless changed.
struct GraphFields {
    // Values are kept as text, exactly as they stand in the file, so a test can write a number in
    // whatever form it needs.
    std::string mainTitle = "X-Y Graph", yAxisTitle = "Y-Axis", yMin = "-10", yMax = "10", ySteps = "4";
    std::string xAxisTitle = "X-Axis", xMin = "-10", xMax = "10", xSteps = "4";
    std::string parmMin = "0", parmMax = "0", parmSteps = "0", k2 = "0", k3 = "0", k4 = "0";
    // The function value carries its own prefix, such as "Function=" or "=", or holds lines of
    // data points; `comparison` stays empty unless a test wants a second curve.
    std::string function = "Function=x^2-10", comparison;
    std::string angle = "Radians", grid = "Grid Lines Off", autoScale = "Y Auto Scale OFF";
    std::string type = "Linear", timeSaved;
};

// Writes the type line and then 22 keyed lines, each ended by "$" and CR LF. The order of the
// table is the order in the file, and the leading blank of " Graph Type: " belongs to the key. The
// table holds pointers into `f`, so nothing is copied until the text is put together.
std::string graphFileText(const GraphFields& f) {
    const std::pair<const char*, const std::string*> lines[] = {
        {"Main Title: ", &f.mainTitle}, {"Y-Axis Title: ", &f.yAxisTitle}, {"Y-Min Value: ", &f.yMin},
        {"Y-Max Value: ", &f.yMax}, {"Y-Steps: ", &f.ySteps}, {"X-Axis Title: ", &f.xAxisTitle},
        {"X-Min Value: ", &f.xMin}, {"X-Max Value: ", &f.xMax}, {"X-Steps: ", &f.xSteps},
        {"Parm-Min Value: ", &f.parmMin}, {"Parm-Max Value: ", &f.parmMax}, {"Parm-Steps: ", &f.parmSteps},
        {"k2: ", &f.k2}, {"k3: ", &f.k3}, {"k4: ", &f.k4}, {"Function/Data: ", &f.function},
        {"Comp. Function: ", &f.comparison}, {"Degrees/Radians: ", &f.angle}, {"Gridlines: ", &f.grid},
        {"Auto Scale: ", &f.autoScale}, {" Graph Type: ", &f.type}, {"Time Saved: ", &f.timeSaved}};
    std::string text = "File Type: Quorvantigraph$\r\n";
    for (const auto& [key, value] : lines) text += std::string(key) + *value + "$\r\n";
    return text;
}

// Follows links and accepts folders too: true means only that something can be reached under that
// path, not that it is a finished picture.
bool fileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Gives each test a fresh folder of its own, removed with all its contents afterwards, so tests
// can reuse names such as out.png without seeing each other's files.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal. A failed ASSERT here keeps the test body from running with an empty `dir`.
        char pattern[] = "/tmp/qvt_render_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Returns the full path, ready to be an argument of render. `name` may include a subfolder,
    // but that folder must already exist, since opening a stream creates none.
    std::string graphFile(const GraphFields& fields, const std::string& name = "graph.qvt") const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a tool can read it. Binary mode keeps the CR LF pairs as they are.
        std::ofstream(path(name), std::ios::binary) << graphFileText(fields);
        return path(name);
    }

    std::string dir;
};

// Pixels of exactly this colour strictly inside the frame, a few pixels clear of its edges.
int pixelsInsideFrame(const QImage& image, QRgb colour) {
    // The bounds start inverted, so the first matching pixel sets all four. If no blue is found
    // they stay inverted, the counting loops below do not run, and the result is 0.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    const QRgb frameBlue = qRgb(0, 0, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The frame is located by its colour alone. The first curve has the same blue, which
            // does no harm as long as it stays within the frame; blue outside it would widen the
            // bounds.
            if (image.pixel(x, y) != frameBlue) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    int count = 0;
    // The margin of four pixels leaves out the frame's own lines, so blue pixels counted here come
    // from what is drawn inside it.
    for (int y = top + 4; y < bottom - 4; ++y) {
        for (int x = left + 4; x < right - 4; ++x) count += image.pixel(x, y) == colour;
    }
    return count;
}

// The lines y=x and y=-x over equal ranges run from corner to corner, so each colour has to appear
// across the whole inner area.
TEST_F(RenderTest, PngHasTheSizeAskedForAndTheCurvesInTheirColours) {
    GraphFields fields;
    fields.function = "Function=x";
    fields.comparison = "c=-x";
    const std::string graph = graphFile(fields);
    struct SizeCase {
        const char* shows;
        std::vector<std::string> sizeArgs;
        int width, height;
    } cases[] = {
        {"default size", {}, 1024, 768},
        {"a size given", {"--size", "640x480"}, 640, 480},
        {"the smallest", {"--size", "16x16"}, 16, 16},
        {"the widest, at the smallest height", {"--size", "8192x16"}, 8192, 16},
    };
    for (const SizeCase& c : cases) {
        std::vector<std::string> args = {graph, "-o", path("out.png")};
        // All cases write to the same name. As their sizes differ, a picture left over from the
        // case before would fail the width and height checks.
        args.insert(args.end(), c.sizeArgs.begin(), c.sizeArgs.end());
        const ToolRun run = render(args);
        EXPECT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_EQ(run.err, "") << c.shows;
        const QImage image(QString::fromStdString(path("out.png")));
        ASSERT_FALSE(image.isNull()) << c.shows;
        EXPECT_EQ(image.width(), c.width) << c.shows;
        EXPECT_EQ(image.height(), c.height) << c.shows;
        // At 16 pixels high there is no room for a countable curve, so the two smallest pictures
        // are checked for their size only.
        if (c.height >= 300) {
            // Both diagonals cross the inner area: most of its width in blue and in red.
            const int innerWidth = c.width * 3 / 5;
            // In a frame wider than it is high, a diagonal has about one pixel in each column, so
            // the count follows the width: at 1024 pixels more than 614 are needed, at 640 more
            // than 384. Only exact colours count, so blended edge pixels would not help.
            EXPECT_GT(pixelsInsideFrame(image, qRgb(0, 0, 255)), innerWidth) << c.shows;
            EXPECT_GT(pixelsInsideFrame(image, qRgb(255, 0, 0)), innerWidth) << c.shows;
        }
    }
}

TEST_F(RenderTest, PdfIsOneLetterLandscapePageWithTheTextsAsText) {
    // Without the tools that read the PDF there is nothing to compare, so the test is reported as
    // skipped rather than failed. pdftotext, used below, comes in the same package.
    if (system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
    GraphFields fields;
    fields.mainTitle = "Printed Title";
    const ToolRun run = render({graphFile(fields), "-o", path("out.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const ToolRun info = runProgram("/usr/bin/pdfinfo", {path("out.pdf")});
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    // Letter paper on its side is 11 by 8.5 inches; at 72 points to the inch that is 792 by 612.
    EXPECT_NE(info.out.find("Page size:       792 x 612 pts (letter)"), std::string::npos) << info.out;
    // The "-" sends the extracted text to standard output. Finding the title there shows that it
    // was stored as characters; letters drawn as outlines would give no text.
    const ToolRun text = runProgram("/usr/bin/pdftotext", {path("out.pdf"), "-"});
    EXPECT_NE(text.out.find("Printed Title"), std::string::npos) << text.out;
}

TEST_F(RenderTest, SvgIsADrawingOfTheSizeWithStrokesAndTexts) {
    GraphFields fields;
    fields.mainTitle = "Vector Title";
    const ToolRun run = render({graphFile(fields), "-o", path("out.svg"), "--size", "800x600"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readWholeFile(path("out.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 800 600\""), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos) << "the blue curve and frame";
    EXPECT_NE(svg.find("Vector Title"), std::string::npos) << "texts stay text";
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"800\" height=\"600\""), std::string::npos)
        << "on a white ground";
    // The parabola's points keep their places between the pixels, in sixteenths.
    const size_t curve = svg.find("points=\"", svg.find("stroke=\"#0000ff\"", svg.find("Vector Title")));
    // The search above goes from the title to the next blue stroke and from there to its point
    // list. A step that finds nothing gives npos, and a search starting at npos finds nothing
    // either, so this one check covers all the steps.
    ASSERT_NE(curve, std::string::npos);
    // `points="` is eight characters long, so the search for the closing quote starts just behind
    // the opening one.
    const std::string points = svg.substr(curve, svg.find('"', curve + 8) - curve);
    // These are 1/16, 2/16, 3/16 and 4/16. One of them is enough: coordinates rounded to whole
    // pixels would contain none.
    EXPECT_TRUE(points.find(".0625") != std::string::npos || points.find(".125") != std::string::npos ||
                points.find(".1875") != std::string::npos || points.find(".25") != std::string::npos)
        << points.substr(0, 200);
}

TEST(RenderHelp, NamesEveryForm) {
    // Help needs no graph file and no folder, hence a plain TEST; the environment is left as it
    // is.
    const ToolRun run = runProgram(QVTPLOT_PATH, {"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* form : {"qvtplot render FILE.qvt -o OUT.png|OUT.svg [--size WIDTHxHEIGHT]",
                             "qvtplot render FILE.qvt -o OUT.pdf", "qvtplot render FILE.qvt --calls",
                             "qvtplot render FILE.qvt... --out-dir DIR [--format png|svg|pdf]"}) {
        // The forms are looked for one by one, so their order and the text around them may change,
        // but the wording of each may not.
        EXPECT_NE(run.out.find(form), std::string::npos) << form;
    }
}

TEST_F(RenderTest, CallTraceIsTheSameEveryRunAndFollowsTheSize) {
    const std::string graph = graphFile(GraphFields{});
    const ToolRun first = render({graph, "--calls"});
    const ToolRun second = render({graph, "--calls"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // Equality between two processes means that the trace may not contain anything that varies
    // from run to run, such as a handle value, an address or a time.
    EXPECT_EQ(first.out, second.out);
    // The label font is a 48th of the width; one 1000-point curve in the blue pen.
    EXPECT_EQ(first.out.rfind("CreateFontIndirectA(h=-21,w=700,pf=0x30,esc=0)\n", 0), 0u) << first.out.substr(0, 200);
    EXPECT_NE(first.out.find("CreatePen(PS_SOLID,1,RGB(0,0,255))"), std::string::npos);
    // Looks at the character before each line break. A call split over two lines, or a message
    // mixed into the trace, would end in something other than a closing bracket.
    for (std::size_t end = first.out.find('\n'); end != std::string::npos; end = first.out.find('\n', end + 1)) {
        ASSERT_EQ(first.out[end - 1], ')') << "one call a line";
    }
    // The line break in front ties the match to the start of a line, and the colon after 1000
    // makes it the exact number of points.
    EXPECT_NE(first.out.find("\nPolyline(1000: "), std::string::npos);
    EXPECT_NE(first.out.find("TextOutA("), std::string::npos);

    const ToolRun small = render({graph, "--calls", "--size", "480x360"});
    ASSERT_EQ(small.status, 0);
    // 480/48 is 10, where the default width gave 1024/48 = 21.33, cut to 21. The font height
    // therefore comes from the requested size and not from a fixed one.
    EXPECT_EQ(small.out.rfind("CreateFontIndirectA(h=-10,", 0), 0u);
}

TEST_F(RenderTest, NumbersInTheTraceDoNotFollowTheLocale) {
    GraphFields fields;
    // Limits with decimal places make the axis labels show a decimal separator; the whole numbers
    // of the default settings would hide a wrong one.
    fields.xMin = "0.5";
    fields.xMax = "2.75";
    const std::string graph = graphFile(fields);
    ToolEnvironment german = noDisplay;
    // This replaces only the variables to set. The copy keeps the list of variables taken away, so
    // the run still has no display.
    german.set = {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"};
    const ToolRun plain = render({graph, "--calls"});
    const ToolRun withComma = render({graph, "--calls"}, german);
    ASSERT_EQ(plain.status, 0);
    // Makes sure that such a label really is in the trace; without it the comparison below could
    // succeed on a trace with no decimal number at all.
    EXPECT_NE(plain.out.find("\"0.5\""), std::string::npos);
    EXPECT_EQ(withComma.out, plain.out);
}

// The exit status of each outcome, what goes to standard error, and whether OUT is written.
TEST_F(RenderTest, EachOutcomeHasItsStatusAndMessage) {
    // The x range stays at -10 to 10, so sqrt meets negative arguments. The second graph keeps y
    // from -10, which a logarithmic y axis cannot show.
    GraphFields sqrtOfNegatives;
    sqrtOfNegatives.function = "Function=sqrt(x)";
    GraphFields logOfNegatives;
    logOfNegatives.type = "LogY (Semi)";
    const std::string drawn = graphFile(GraphFields{}, "drawn.qvt");
    const std::string domainError = graphFile(sqrtOfNegatives, "domain.qvt");
    const std::string logScale = graphFile(logOfNegatives, "log.qvt");
    std::ofstream(path("other.qvt"), std::ios::binary) << "File Type: Spreadsheet$\r\n";
    const std::string missing = path("missing.qvt");

    struct OutcomeCase {
        const char* shows;
        std::string graph;
        int status;
        std::string err;
        // Whether a picture replaces the earlier file. This does not follow from a zero status:
        // status 4 comes with a message and a picture, while 1 and 3 leave the file alone.
        bool written;
    } cases[] = {
        {"drawn", drawn, 0, "", true},
        {"no such file: named, without the window's advice", missing, 1,
         "qvtplot: cannot read '" + missing + "': no such file\n", false},
        {"not a graph file", path("other.qvt"), 1,
         "File Open Error: " + path("other.qvt") + ". is not a Quorvantigraph file type.\n", false},
        {"a domain error stops the drawing", domainError, 3,
         "Square Root Error: The argument must be positive.\n", false},
        {"another message: drawn up to it", logScale, 4,
         "Log-scale error: No negative or zero values allowed for  y log-scale.\n", true},
    };
    for (const OutcomeCase& c : cases) {
        // Both kinds of output run through the same table, so a PNG and a PDF must agree on
        // status, message and whether the file is replaced.
        for (const char* name : {"out.png", "out.pdf"}) {
            // An earlier file of that name survives every outcome that writes nothing.
            std::ofstream(path(name), std::ios::binary) << "earlier";
            const ToolRun run = render({c.graph, "-o", path(name)});
            EXPECT_EQ(run.status, c.status) << c.shows << " " << name;
            EXPECT_EQ(run.err, c.err) << c.shows << " " << name;
            EXPECT_EQ(run.out, "") << c.shows;
            // The file exists in either case, so its contents decide: anything but "earlier"
            // counts as written.
            EXPECT_EQ(readWholeFile(path(name)) != "earlier", c.written) << c.shows << " " << name;
        }
        const ToolRun calls = render({c.graph, "--calls"});
        EXPECT_EQ(calls.status, c.status) << c.shows << " --calls";
        // With --calls there is no output file, so standard output takes its place: empty where no
        // picture would be written, and holding the calls up to the message for status 4.
        EXPECT_EQ(calls.out.empty(), !c.written) << c.shows << " --calls";
    }
}

TEST_F(RenderTest, OutputThatStandardOutputCannotTakeIsStatus1) {
    ToolEnvironment english = noDisplay;
    english.set.push_back("LC_ALL=C");  // the system's reason in the words expected
    for (const char* output : {"--calls", "-"}) {
        // Built without the render helper, which cannot redirect standard output. The loop gives
        // `render FILE --calls` and then `render FILE -o -`, the two ways of writing there.
        std::vector<std::string> args = {"render", graphFile(GraphFields{})};
        if (std::string(output) == "-") args.push_back("-o");
        args.push_back(output);
        const ToolRun run = runProgram(QVTPLOT_PATH, args, "", english, ToolStreams{"", "/dev/full"});
        EXPECT_EQ(run.status, 1) << output;
        EXPECT_EQ(run.err, "qvtplot: cannot write to standard output: No space left on device\n") << output;
    }
}

TEST_F(RenderTest, OutputThatCannotBeWrittenIsStatus1AndSaysWhy) {
    struct Case {
        std::string out;
        const char* reason;
    } cases[] = {
        {path("no/such/folder/out.png"), "no such folder"},
        {path("device.png"), "no right to write there, or it is not a plain file"},  // a device is not replaced
    };
    ASSERT_EQ(symlink("/dev/null", cases[1].out.c_str()), 0);
    for (const Case& c : cases) {
        const ToolRun run = render({graphFile(GraphFields{}), "-o", c.out});
        EXPECT_EQ(run.status, 1) << c.out;
        EXPECT_EQ(run.err, "qvtplot: cannot write '" + c.out + "': " + c.reason + "\n");
    }
    EXPECT_FALSE(fileExists(cases[0].out));
}

TEST_F(RenderTest, PicksItsOwnPlatformWhateverTheEnvironmentNames) {
    // The xcb platform needs an X server and none is named, so a run that followed the variable
    // could not start. Status 0 shows that render overrides it.
    const ToolRun run = render({graphFile(GraphFields{}), "-o", path("out.png")},
                               ToolEnvironment{{"DISPLAY", "WAYLAND_DISPLAY"}, {"QT_QPA_PLATFORM=xcb"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fileExists(path("out.png")));
}

TEST_F(RenderTest, BadUsageGetsOneLineAndStatus2) {
    // The graph is valid and the picture's folder is writable, so a refusal below can only come
    // from the arguments.
    const std::string graph = graphFile(GraphFields{});
    const std::string png = path("out.png");
    // The entries sit close to what is accepted: sizes of 15 and 8193 lie one outside the range 16
    // to 8192, and a time limit may be neither 0 nor 1000001. A repeated option is refused even
    // with the same value, and --curve needs a tangent or an area to apply to.
    const std::vector<std::vector<std::string>> usages = {
        {},
        {graph},
        {"-o", png},
        {graph, "-o"},
        {graph, "-o", ""},
        {graph, "-o", png, "--calls"},
        {graph, "-o", path("out.bmp")},
        {graph, "-o", path("out.png.txt")},
        {graph, "-o", path("png")},
        {graph, "-o", png, "-o", png},
        {graph, "-o", png, "--size"},
        {graph, "-o", png, "--size", "15x100"},
        {graph, "-o", png, "--size", "100x8193"},
        {graph, "-o", png, "--size", "640"},
        {graph, "-o", png, "--size", "640x"},
        {graph, "-o", png, "--size", "-640x480"},
        {graph, "-o", png, "--size", "640x480x2"},
        {graph, "-o", png, "--size", "+640x480"},
        {graph, "-o", path("out.pdf"), "--size", "640x480"},
        {graph, graph, "-o", png},
        {graph, "--calls", "--calls"},
        {graph, "--x", "1", "-o", png},
        {graph, "-o", png, "--line-width"},
        {graph, "-o", png, "--line-width", "4"},
        {graph, "-o", png, "--line-width", "02"},
        {graph, "-o", png, "--line-width", "2", "--line-width", "2"},
        {graph, "-o", png, "--time-limit"},
        {graph, "-o", png, "--time-limit", "0"},
        {graph, "-o", png, "--time-limit", "-1"},
        {graph, "-o", png, "--time-limit", "2s"},
        {graph, "-o", png, "--time-limit", "1000001"},
        {graph, "-o", png, "--time-limit", "1", "--time-limit", "1"},
        {graph, "-o", png, "--tangent"},
        {graph, "-o", png, "--tangent", "x"},
        {graph, "-o", png, "--tangent", "1", "--tangent", "2"},
        {graph, "-o", png, "--area", "3"},
        {graph, "-o", png, "--area", "0:"},
        {graph, "-o", png, "--area", "0:3", "--area", "0:3"},
        {graph, "-o", png, "--curve", "2"},
        {graph, "-o", png, "--tangent", "1", "--curve", "0"},
        {graph, "-o", png, "--tangent", "1", "--curve", "1.5"},
    };
    for (const auto& args : usages) {
        const std::string shown = quotedArguments(args);
        expectUsageError(render(args), shown);
        // Many of these usages name a good output before the mistake, so this shows that the whole
        // command line is checked before a file is created.
        EXPECT_FALSE(fileExists(png)) << shown;
    }
}

// The analysis options draw their lines in the trace: dashed slopes and dash-dot integrals in
// the curve's colour, the tangent, the shaded area of the curve --curve names; without them
// the trace is the classic one.
TEST_F(RenderTest, AnalysisOptionsDrawDerivedCurvesATangentAndAnArea) {
    // Two curves are needed to tell whether --curve is followed: the function is drawn in blue as
    // curve 1 and the comparison in red as curve 2.
    GraphFields fields;
    fields.function = "=x^2-10";
    fields.comparison = "c=2*x";
    const std::string graph = graphFile(fields);
    const ToolRun classic = render({graph, "--calls"});
    ASSERT_EQ(classic.status, 0) << classic.err;
    // "PS_DASH" is also the beginning of "PS_DASHDOT", so this one search rules out both derived
    // line styles.
    EXPECT_EQ(classic.out.find("PS_DASH"), std::string::npos);
    EXPECT_EQ(classic.out.find("Polygon("), std::string::npos);

    const ToolRun run = render({graph, "--calls", "--derivatives", "--integrals", "--tangent", "1", "--area", "0:3",
                                "--curve", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Slopes and integrals are drawn for both curves, hence four pens. The tangent has a grey pen
    // of its own, and the brush is a light red because the area belongs to curve 2. The comma
    // after PS_DASH keeps it from matching PS_DASHDOT.
    for (const char* pen : {"CreatePen(PS_DASH,1,RGB(0,0,255))", "CreatePen(PS_DASHDOT,1,RGB(0,0,255))",
                            "CreatePen(PS_DASH,1,RGB(255,0,0))", "CreatePen(PS_DASHDOT,1,RGB(255,0,0))",
                            "CreatePen(PS_SOLID,1,RGB(64,64,64))", "CreateSolidBrush(RGB(255,191,191))"})
        EXPECT_NE(run.out.find(pen), std::string::npos) << pen << " (the area and tangent of the red curve 2)";
    EXPECT_NE(run.out.find("TextOutA(") , std::string::npos);
    EXPECT_NE(run.out.find("\"; d/dx: dashed\")"), std::string::npos);
    // The first and the last match are at the same place, so there is no second Polygon call: the
    // blue curve gets no area.
    EXPECT_EQ(run.out.find("Polygon("), run.out.rfind("Polygon(")) << "one area";

    const std::string svg = path("analysis.svg");
    // Without --curve the area belongs to curve 1. Its light blue #bfbfff corresponds to the light
    // red above, as bf is 191.
    const ToolRun image = render({graph, "-o", svg, "--derivatives", "--area", "0:3"});
    ASSERT_EQ(image.status, 0) << image.err;
    std::ifstream in(svg);
    // The extra brackets around the first iterator are needed: without them the line would declare
    // a function instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("#bfbfff"), std::string::npos) << "the shaded area in the SVG";
    EXPECT_NE(text.find("stroke-dasharray"), std::string::npos) << "dashed lines in the SVG";
}

// The view options show in the trace as the pens they make; the user's preferences file is not
// read, so without options the trace is the classic one whatever the file says.
TEST_F(RenderTest, ViewOptionsShowAsTheirPensAndThePreferencesFileIsNotRead) {
    GraphFields fields;
    fields.function = "=x=-x";
    const std::string graph = graphFile(fields);
    const std::string config = path("config");
    std::system(("mkdir -p '" + config + "/quorvantigraph'").c_str());
    std::ofstream(config + "/quorvantigraph/view.conf")
        << "curve-colours=on\nsmooth-lines=on\nline-width=3\nlight-grid=on\nexact-curves=on\n";
    ToolEnvironment withPreferences = noDisplay;
    withPreferences.set.push_back("XDG_CONFIG_HOME=" + config);

    auto pens = [](const std::string& trace) {
        std::vector<std::string> lines;
        size_t start = 0;
        while ((start = trace.find("CreatePen(", start)) != std::string::npos) {
            lines.push_back(trace.substr(start, trace.find('\n', start) - start));
            start += 1;
        }
        return lines;
    };
    const ToolRun classic = render({graph, "--calls"}, withPreferences);
    EXPECT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(pens(classic.out), (std::vector<std::string>{"CreatePen(PS_SOLID,1,RGB(0,0,255))",
                                                          "CreatePen(PS_SOLID,1,RGB(0,0,255))"}));
    const ToolRun viewed = render({graph, "--calls", "--colours", "--smooth", "--line-width", "2"}, withPreferences);
    EXPECT_EQ(viewed.status, 0) << viewed.err;
    EXPECT_EQ(pens(viewed.out), (std::vector<std::string>{"CreatePen(PS_SOLID,1,RGB(0,0,255))",
                                                         "CreatePen(PS_SOLID|PS_SMOOTH,2,RGB(0,114,178))",
                                                         "CreatePen(PS_SOLID|PS_SMOOTH,2,RGB(230,159,0))"}));
}

// --exact draws the curves column by column, silently: a domain error that stops the classic
// drawing (status 3) leaves the undefined stretch empty, and the other curves are drawn.
// An item of the curve forms that cannot be drawn is named on standard error with status 4;
// the picture holds the other items. Each kind of curve is drawn.
TEST_F(RenderTest, CurveFormsAreDrawnAndAWrongOneIsNamedWithStatus4) {
    GraphFields fields;
    fields.function = "=param:cos(t),sin(t)=polar:1+cos(t)=implicit:x^2+y^2-4=implicit:y<sin(x)";
    const ToolRun drawnRun = render({graphFile(fields), "--calls"});
    EXPECT_EQ(drawnRun.status, 0) << drawnRun.err;
    EXPECT_EQ(drawnRun.err, "");
    struct Case {
        const char* item;
        const char* message;
    } cases[] = {
        {"param:cos(t)", "Curve Form Error: In the item param:cos(t): param: needs X and Y parted by a comma"},
        {"param:1,2,3,4,5", "Curve Form Error: In the item param:1,2,3,4,5: param: takes X, Y or X, Y, A, B"},
        {"polar:", "Curve Form Error: In the item polar:: the text of R is empty"},
        {"param:t,t,1,1", "Curve Form Error: In the item param:t,t,1,1: the range of t, 1 to 1, is empty: A equals B"},
    };
    for (const Case& c : cases) {
        fields.function = std::string("=") + c.item + "=x";
        const ToolRun run = render({graphFile(fields), "--calls"});
        EXPECT_EQ(run.status, 4) << c.item;
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.item << ": " << run.err;
        EXPECT_NE(run.out.find("Polyline(1000:"), std::string::npos) << c.item << ": the line y = x is drawn";
    }
}

TEST_F(RenderTest, ExactCurvesDrawWhatTheFunctionDoesWithoutADomainErrorsMessage) {
    GraphFields fields;
    fields.function = "=sqrt(x)=tan(x)";
    const std::string graph = graphFile(fields);
    const ToolRun classic = render({graph, "--calls"});
    EXPECT_EQ(classic.status, 3);
    EXPECT_EQ(classic.err, "Square Root Error: The argument must be positive.\n");
    const ToolRun exact = render({graph, "--calls", "--exact"});
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(exact.err, "");
    EXPECT_NE(exact.out.find("Polyline("), std::string::npos) << "curves drawn";
}

// A drawing of minutes is stopped at the limit: status 5, one line saying so, nothing written
// (an earlier file of the name is kept), whatever the output.
TEST_F(RenderTest, TimeLimitStopsALongDrawingAndWritesNothing) {
    // The length comes from a costly function text together with a parameter sweep from 0 to 1 in
    // many steps; both values are shared through the support header.
    GraphFields hostile;
    hostile.function = longFunctionText();
    hostile.parmMax = "1";
    hostile.parmSteps = std::to_string(longDrawingSweepSteps);
    const std::string graph = graphFile(hostile);
    const std::string stopped = "qvtplot: stopped: the time limit of 0.5 s passed; nothing written\n";
    // The empty name stands for a run with --calls, which has no output file.
    for (const char* name : {"out.png", "out.svg", "out.pdf", ""}) {
        const bool calls = name[0] == '\0';
        // The --calls run gets a file as well, so that the check for "earlier" at the end applies
        // to all four runs alike.
        const std::string out = path(calls ? "unused" : name);
        std::ofstream(out, std::ios::binary) << "earlier";
        std::vector<std::string> args = {graph, "--time-limit", "0.5"};
        if (calls) args.push_back("--calls");
        else args.insert(args.end(), {"-o", out});
        // The steady clock is not moved by changes to the system time. The measured span includes
        // starting the process and reading the file.
        const auto begin = std::chrono::steady_clock::now();
        const ToolRun run = render(args);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        EXPECT_EQ(run.status, 5) << name;
        EXPECT_EQ(run.err, stopped) << name;
        // For --calls this means that the trace is held back until the drawing is complete; a
        // trace printed call by call would have left a part of it here.
        EXPECT_EQ(run.out, "") << name;
        EXPECT_EQ(readWholeFile(out), "earlier") << name;
        // The whole drawing takes minutes; stopped, the run ends within moments of the limit.
        EXPECT_LT(seconds, 30) << name;
    }
}

TEST_F(RenderTest, DrawingWithinTheTimeLimitIsWrittenAsWithout) {
    const std::string graph = graphFile(GraphFields{});
    // Ten minutes is far more than this drawing needs, so the limit is being watched but does not
    // run out. The equal traces show that watching it changes nothing in the picture.
    const ToolRun limited = render({graph, "--calls", "--time-limit", "600"});
    const ToolRun unlimited = render({graph, "--calls"});
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(limited.err, "");
    EXPECT_EQ(limited.out, unlimited.out);
}

TEST_F(RenderTest, TimingsNameEachPhase) {
    // Timings go to standard error, so this is a successful run with text there. The figures vary
    // and only the phase names are checked.
    const ToolRun run = render({graphFile(GraphFields{}), "-o", path("out.png"), "--timings"});
    EXPECT_EQ(run.status, 0);
    for (const char* phase : {"start ", "reading ", "drawing ", "writing "}) {
        EXPECT_NE(run.err.find(phase), std::string::npos) << run.err;
    }
}

// Qt takes the C library's locale from the environment as it starts; qvtplot's messages still
// write their numbers with the decimal point, as its options read them.
TEST_F(RenderTest, MessagesKeepTheDecimalPointUnderADecimalCommaLocale) {
    {
        LocaleGuard installed;
        if (!installed.use("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    ToolEnvironment german = noDisplay;
    german.set = {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"};
    const ToolRun timed = render({graphFile(GraphFields{}), "--calls", "--timings"}, german);
    EXPECT_EQ(timed.status, 0);
    const std::regex timings("timings \\(ms\\): start [0-9]+\\.[0-9]{2}, reading [0-9]+\\.[0-9]{2}, "
                             "drawing [0-9]+\\.[0-9]{2}, writing [0-9]+\\.[0-9]{2}\n");
    EXPECT_TRUE(std::regex_match(timed.err, timings)) << timed.err;

    GraphFields hostile;
    hostile.function = longFunctionText();
    hostile.parmMax = "1";
    hostile.parmSteps = std::to_string(longDrawingSweepSteps);
    const ToolRun stopped = render({graphFile(hostile), "--calls", "--time-limit", "0.25"}, german);
    EXPECT_EQ(stopped.status, 5);
    EXPECT_EQ(stopped.err, "qvtplot: stopped: the time limit of 0.25 s passed; nothing written\n");
}

// Every example shipped with the program draws without a message.
TEST_F(RenderTest, EveryExampleDraws) {
    std::vector<std::string> examples;
    for (const char* name : {"swept_family.qvt", "data_with_comparison.qvt", "log_log.qvt", "jacobi_elliptic.qvt"}) {
        // The folder comes from the build as a string literal; it has to become a std::string
        // before the parts can be joined.
        examples.push_back(std::string(QVT_EXAMPLES_DIR) + "/" + name);
    }
    for (const std::string& example : examples) {
        ASSERT_TRUE(fileExists(example)) << example;
        // Each example overwrites the picture before it, so the status and the empty standard
        // error are what show that this one was drawn; the decoding below shows that the file is a
        // complete picture.
        const ToolRun run = render({example, "-o", path("example.png")});
        EXPECT_EQ(run.status, 0) << example << "\n" << run.err;
        EXPECT_EQ(run.err, "") << example;
        EXPECT_FALSE(QImage(QString::fromStdString(path("example.png"))).isNull()) << example;
    }
}

// Decoded pixels of a PNG file or of PNG bytes, for comparing pictures written different ways.
QImage pixelsOf(const std::string& pngBytes) {
    // The length is passed along because PNG data contains zero bytes. Converting to one format
    // lets only size and colours decide, not how the file was packed. Bytes that cannot be decoded
    // give a null image, and two null images compare equal, so callers should first know that
    // there is a picture.
    return QImage::fromData(QByteArray(pngBytes.data(), static_cast<qsizetype>(pngBytes.size())), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// Graphs that leave different state behind them (a log axis, degrees, a sweep, auto scale,
// grid lines, data): in a batch each is drawn as if it were alone.
std::vector<std::pair<std::string, GraphFields>> differentGraphs() {
    // A logarithmic axis needs limits above zero, so all four are set here; 1 to 1000 covers three
    // decades.
    GraphFields logLog;
    logLog.type = "Log-Log";
    logLog.xMin = "1", logLog.yMin = "1", logLog.xMax = "1000", logLog.yMax = "1000";
    logLog.function = "Function=x^2";
    GraphFields sweep;
    sweep.function = "Function=sin(x*k)";
    sweep.parmMin = "1", sweep.parmMax = "3", sweep.parmSteps = "3";
    sweep.angle = "Degrees";
    GraphFields scaled;
    scaled.autoScale = "Y Auto Scale ON";
    scaled.grid = "Grid Lines On";
    scaled.function = "Function=x^3";
    GraphFields data;
    // Data points take the place of a function: one pair on each line, with a line holding only
    // "@" between the two groups.
    data.function = "1,2\r\n2,3\r\n3,1\r\n@\r\n1,1\r\n3,3";
    // The order matters: the plain graph comes straight after the logarithmic one, and the others
    // follow the sweep in degrees, so settings left behind by one drawing would show in the next.
    return {{"log_log", logLog}, {"plain", GraphFields{}}, {"sweep", sweep}, {"scaled", scaled}, {"data", data}};
}

TEST_F(RenderTest, BatchDrawsEachFileAsASingleRenderWould) {
    ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
    for (const char* format : {"png", "svg"}) {
        std::vector<std::string> args;
        // Each output takes its name from its graph file: log_log.qvt becomes out/log_log.png or
        // out/log_log.svg.
        for (const auto& [name, fields] : differentGraphs()) args.push_back(graphFile(fields, name + ".qvt"));
        args.insert(args.end(), {"--out-dir", path("out"), "--format", format, "--size", "640x480"});
        const ToolRun batch = render(args);
        ASSERT_EQ(batch.status, 0) << format << batch.err;
        EXPECT_EQ(batch.err, "") << format;
        EXPECT_EQ(batch.out, "") << format;
        for (const auto& [name, fields] : differentGraphs()) {
            const std::string single = path(name + "." + format);
            // The reference picture comes from a process of its own, which has drawn nothing else
            // before. It needs the same size as the batch or the two could not match.
            ASSERT_EQ(render({path(name + ".qvt"), "-o", single, "--size", "640x480"}).status, 0) << name;
            const std::string batched = readWholeFile(path("out/" + name + "." + format));
            // Stops here if the batch left out a file, before empty contents reach the comparison.
            ASSERT_FALSE(batched.empty()) << name << " " << format;
            if (std::string(format) == "png") {
                // PNG files are compared by their pixels, since equal pictures may be packed
                // differently; SVG is text and has to match byte for byte.
                EXPECT_EQ(pixelsOf(batched), pixelsOf(readWholeFile(single))) << name;
            } else {
                EXPECT_EQ(batched, readWholeFile(single)) << name;
            }
        }
    }
}

// --curve counts the curves as analyze lists them; one the graph does not have is named with
// the file, nothing of that file is drawn, and the status is that of bad usage. A batch still
// draws the files that have it.
TEST_F(RenderTest, CurveTheGraphDoesNotHaveIsBadUsage) {
    GraphFields two;
    two.function = "Function=x^2-10=2*x";
    GraphFields data;
    data.function = "1,2\r\n2,3\r\n3,1";
    const std::string twoCurves = graphFile(two, "two.qvt"), oneCurve = graphFile(GraphFields{}, "one.qvt");
    const std::string dataOnly = graphFile(data, "data.qvt");
    const std::string png = path("out.png");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{twoCurves, "--tangent", "1", "--curve", "2"}, 0, ""},
        {{twoCurves, "--area", "0:1", "--curve", "3"}, 2,
         "qvtplot: --curve 3 is beyond the 2 function curves of '" + twoCurves + "' (qvtplot analyze lists them)\n"},
        {{oneCurve, "--tangent", "1", "--curve", "2"}, 2,
         "qvtplot: --curve 2 is beyond the 1 function curve of '" + oneCurve + "' (qvtplot analyze lists them)\n"},
        {{dataOnly, "--tangent", "1"}, 2,
         "qvtplot: '" + dataOnly + "' has no function curve for --tangent or --area (qvtplot analyze lists them)\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", png});
        const ToolRun run = render(args);
        EXPECT_EQ(run.status, c.status) << quotedArguments(args);
        EXPECT_EQ(run.err, c.err) << quotedArguments(args);
        EXPECT_EQ(fileExists(png), c.status == 0) << quotedArguments(args);
        std::remove(png.c_str());
    }

    ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
    const ToolRun batch = render({oneCurve, twoCurves, "--out-dir", path("out"), "--tangent", "1", "--curve", "2"});
    EXPECT_EQ(batch.status, 2) << batch.err;
    EXPECT_NE(batch.err.find("--curve 2 is beyond the 1 function curve of '" + oneCurve + "'"), std::string::npos) << batch.err;
    EXPECT_FALSE(fileExists(path("out/one.png")));
    EXPECT_TRUE(fileExists(path("out/two.png")));
}

TEST_F(RenderTest, BatchNamesARefusedFileAndWritesTheOthers) {
    ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
    GraphFields sqrtOfNegatives;
    sqrtOfNegatives.function = "Function=sqrt(x)";
    std::ofstream(path("other.qvt"), std::ios::binary) << "File Type: Spreadsheet$\r\n";
    // The refused files stand between two good ones, so last.png can only appear if the batch
    // carries on after each kind of refusal.
    const std::vector<std::string> files = {graphFile(GraphFields{}, "first.qvt"), path("other.qvt"),
                                            graphFile(sqrtOfNegatives, "domain.qvt"), path("missing.qvt"),
                                            graphFile(GraphFields{}, "last.qvt")};
    std::vector<std::string> args = files;
    args.insert(args.end(), {"--out-dir", path("out")});
    const ToolRun run = render(args);
    // The domain error alone would give status 3; in this batch, with files that could not be read
    // as graphs, the result is 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // No --format is given, so these names also show that PNG is the default.
    EXPECT_TRUE(fileExists(path("out/first.png")));
    EXPECT_TRUE(fileExists(path("out/last.png")));
    for (const char* refused : {"other", "domain", "missing"}) {
        EXPECT_FALSE(fileExists(path("out/") + refused + ".png")) << refused;
        // The batch adds a line naming the file, because a message such as the square root error
        // does not say which graph it came from.
        EXPECT_NE(run.err.find("qvtplot: '" + path(refused) + ".qvt' was not drawn"), std::string::npos) << run.err;
    }
    EXPECT_NE(run.err.find("is not a Quorvantigraph file type."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Square Root Error: The argument must be positive.\n"), std::string::npos) << run.err;
    // A file that was drawn is not mentioned on standard error.
    EXPECT_EQ(run.err.find("first"), std::string::npos) << run.err;
}

TEST_F(RenderTest, BatchUsageIsCheckedBeforeAnythingIsDrawn) {
    ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(path("sub").c_str(), 0700), 0);
    const std::string a = graphFile(GraphFields{}, "a.qvt");
    // The name differs in folder and in the case of its extension, yet gives the same output name
    // as a.qvt, so one picture would overwrite the other.
    const std::string alsoA = graphFile(GraphFields{}, "sub/a.QVT");
    const std::string b = graphFile(GraphFields{}, "b.qvt");
    const std::string out = path("out");
    // In the first two entries a good file, b, comes before the clash. A program that checked
    // names while drawing would already have written b.png.
    const std::vector<std::vector<std::string>> usages = {
        {b, a, alsoA, "--out-dir", out},   // two files both written as a.png
        {b, a, a, "--out-dir", out},       // the same file twice
        {a, b, "-o", path("x.png")},       // -o takes one file
        {a, "--out-dir", out, "-o", path("x.png")},
        {a, "--out-dir", out, "--calls"},
        {a, "-", "--out-dir", out},        // standard input has no name
        {a, "--out-dir"},
        {a, "--out-dir", ""},
        {a, "--out-dir", out, "--out-dir", out},
        {a, "--out-dir", out, "--format", "bmp"},
        {a, "--out-dir", out, "--format", "pdf", "--size", "640x480"},
        {a, "--calls", "--format", "png"},
        {a, "-o", path("x.png"), "--format", "svg"},
    };
    for (const auto& args : usages) {
        const std::string shown = quotedArguments(args);
        expectUsageError(render(args), shown);
        // The -A option lists hidden names too, so a temporary file left in the folder would also
        // be noticed.
        EXPECT_EQ(runProgram("/bin/ls", {"-A", out}).out, "") << shown;
        EXPECT_FALSE(fileExists(path("x.png"))) << shown;
    }
}

TEST_F(RenderTest, OutputFolderMustBeAFolderThatIsThere) {
    const std::string graph = graphFile(GraphFields{});
    std::ofstream(path("plain_file"), std::ios::binary) << "not a folder";
    // The two cases have different messages, so a missing folder can be told from a plain file
    // that has its name.
    const std::pair<std::string, std::string> cases[] = {
        {path("missing"), "qvtplot: the output folder '" + path("missing") + "' does not exist\n"},
        {path("plain_file"), "qvtplot: the output folder '" + path("plain_file") + "' is not a folder\n"},
    };
    for (const auto& [folder, message] : cases) {
        const ToolRun run = render({graph, "--out-dir", folder});
        EXPECT_EQ(run.status, 1) << folder;
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
    // The missing folder is not created on the user's behalf, and the plain file keeps its
    // contents.
    EXPECT_FALSE(fileExists(path("missing")));
    EXPECT_EQ(readWholeFile(path("plain_file")), "not a folder");
}

TEST_F(RenderTest, StandardInputAndOutputStandForFiles) {
    GraphFields fields;
    fields.mainTitle = "Piped";
    const std::string graph = graphFile(fields);
    const std::string text = graphFileText(fields);
    // These runs with named files are the reference for the piped ones below; the graph is the
    // same, so only the way in and out differs.
    ASSERT_EQ(render({graph, "-o", path("file.png")}).status, 0);
    ASSERT_EQ(render({graph, "-o", path("file.svg")}).status, 0);
    const std::string calls = render({graph, "--calls"}).out;

    // With "-" as output there is no extension to tell the format, and without --format the result
    // is PNG. The SVG and PDF runs below therefore have to name theirs.
    const ToolRun png = runProgram(QVTPLOT_PATH, {"render", "-", "-o", "-"}, text, noDisplay);
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.err, "");
    EXPECT_EQ(pixelsOf(png.out), pixelsOf(readWholeFile(path("file.png"))));
    const ToolRun svg = runProgram(QVTPLOT_PATH, {"render", graph, "-o", "-", "--format", "svg"}, "", noDisplay);
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out, readWholeFile(path("file.svg")));
    const ToolRun pdf = runProgram(QVTPLOT_PATH, {"render", graph, "-o", "-", "--format", "pdf"}, "", noDisplay);
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    // The PDF is checked only for the signature at its start, not compared with a file.
    EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0u);
    const ToolRun traced = runProgram(QVTPLOT_PATH, {"render", "-", "--calls"}, text, noDisplay);
    EXPECT_EQ(traced.out, calls);
    ToolEnvironment english = noDisplay;
    english.set.push_back("LC_ALL=C");
    const ToolRun full = runProgram(QVTPLOT_PATH, {"render", graph, "-o", "-"}, "", english, ToolStreams{"", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "qvtplot: cannot write to standard output: No space left on device\n");

    // A refused input writes nothing at all to standard output.
    GraphFields sqrtOfNegatives;
    sqrtOfNegatives.function = "Function=sqrt(x)";
    // Where a message would name the file, it says "standard input"; the first case shows this.
    const std::pair<std::string, std::string> refused[] = {
        {"File Type: Spreadsheet$\r\n", "File Open Error: standard input. is not a Quorvantigraph file type.\n"},
        {graphFileText(sqrtOfNegatives), "Square Root Error: The argument must be positive.\n"},
    };
    for (const auto& [input, message] : refused) {
        const ToolRun run = runProgram(QVTPLOT_PATH, {"render", "-", "-o", "-"}, input, noDisplay);
        // The two refusals have different statuses, 1 for a wrong file type and 3 for a domain
        // error, so only a failure is required here.
        EXPECT_NE(run.status, 0) << message;
        EXPECT_EQ(run.out, "") << message;
        EXPECT_EQ(run.err, message);
    }
}

// The program itself, where there is no display, says what it needs instead of aborting.
TEST(ProgramWithoutDisplay, SaysItNeedsADesktopSessionAndNamesRender) {
    // With no arguments the program would open its window; Qt by itself ends the process with an
    // abort when it finds no usable platform, which would not give status 1.
    const ToolRun run = runProgram(QUORVANTIGRAPH_PATH, {}, "", noDisplay);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("desktop session"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("qvtplot render"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(ProgramWithoutDisplay, HelpSaysWhatItTakesWithoutNeedingOne) {
    for (const char* option : {"--help", "-h"}) {
        const ToolRun run = runProgram(QUORVANTIGRAPH_PATH, {option}, "", noDisplay);
        // Help has to be answered before the display is looked for, or this run would end with
        // status 1 like the one above.
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.out.rfind("Usage: quorvantigraph [FILE.qvt]\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("qvtplot render"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// Both programs name the project's version, as the package and the man pages give it.
TEST(ProgramWithoutDisplay, BothProgramsPrintTheirVersion) {
    const std::pair<const char*, std::string> programs[] = {{QUORVANTIGRAPH_PATH, "quorvantigraph"},
                                                            {QVTPLOT_PATH, "qvtplot"}};
    for (const auto& [path, name] : programs) {
        const ToolRun run = runProgram(path, {"--version"}, "", noDisplay);
        EXPECT_EQ(run.status, 0) << name;
        // QVT_VERSION is a string literal from the build and joins with the literals next to it.
        // The whole output is compared, so nothing may follow the version line.
        EXPECT_EQ(run.out, name + " " QVT_VERSION "\n");
        EXPECT_EQ(run.err, "") << name;
    }
}

TEST(ProgramWithoutDisplay, AnXServerThatCannotBeReachedIsNoDisplayAndIsNamed) {
    ToolEnvironment deadServer = noDisplay;
    // DISPLAY is now in both lists, to be removed and to be set. The message expected below names
    // this value, so setting has to win over removing.
    deadServer.set = {"DISPLAY=:31999"};
    const ToolRun run = runProgram(QUORVANTIGRAPH_PATH, {}, "", deadServer);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("desktop session"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cannot open the display \":31999\""), std::string::npos) << run.err;
}

// A mistyped option is reported as such, with the usage and status 2, before the display is
// looked for; Qt's own options and one graph file after "--" are no error.
TEST(ProgramWithoutDisplay, CommandLineErrorsAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* said;  // in standard error
    };
    // Status 2 means that the command line was refused. Status 1 with "desktop session" means that
    // it was accepted and the run got as far as the display: "-style" has its value there, and
    // "-odd.qvt" counts as a file because it follows "--".
    const Case cases[] = {
        {{"--bogus"}, 2, "quorvantigraph: unknown option '--bogus'\nUsage: quorvantigraph [FILE.qvt]\n"},
        {{"-x", "graph.qvt"}, 2, "unknown option '-x'"},
        {{"a.qvt", "b.qvt"}, 2, "more than one graph file: 'b.qvt'"},
        {{"-style"}, 2, "option '-style' needs a value"},
        {{"-style", "Fusion", "--", "-odd.qvt"}, 1, "desktop session"},
        {{"--reverse", "graph.qvt"}, 1, "desktop session"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runProgram(QUORVANTIGRAPH_PATH, c.args, "", noDisplay);
        // The first argument serves as the label, so each case needs at least one.
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
