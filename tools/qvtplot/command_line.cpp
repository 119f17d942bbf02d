// Parsing the arguments of qvtplot.
#include "tools/qvtplot/command_line.h"

#include <cstring>

#include "document/number_fields.h"
#include "expr/decimal_reading.h"
#include "tools/qvtplot/analysis_arguments.h"
#include "tools/qvtplot/render_names.h"
#include "tools/qvtplot/view_arguments.h"
#include "tools/qvtplot/time_limit.h"

namespace {

CommandLine invalid(std::string problem) {
    CommandLine line;
    line.command = Command::Invalid;
    line.problem = std::move(problem);
    return line;
}

// A number option's value must be a decimal number and nothing else.
bool readNumber(const char* text, double& value) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || decimalPrefixLength(text) != length) return false;
    value = readDecimal(text);
    return true;
}

// "WIDTHxHEIGHT": two whole numbers of digits only, each within the render size range.
bool readSize(const std::string& text, int& width, int& height) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    auto readPart = [](const std::string& part, int& value) {
        if (part.empty() || part.size() > 5) return false;
        value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value >= renderMinimumSize && value <= renderMaximumSize;
    };
    return readPart(text.substr(0, cross), width) && readPart(text.substr(cross + 1), height);
}

// --time-limit SECONDS, shared by the commands that draw: more than 0 and at most a million.
// Empty on success, else the problem.
std::string readTimeLimit(int argc, char** argv, int& i, CommandLine& line) {
    if (line.timeLimitSeconds > 0) return "--time-limit given twice";
    if (i + 1 >= argc) return "--time-limit needs a number of seconds";
    return readTimeLimitValue(argv[++i], line.timeLimitSeconds);
}

// The first "--" ends the options: every argument after it is a file or a text, "--" included.
bool endsOptions(const std::string& arg, bool& optionsEnded) {
    if (optionsEnded || arg != "--") return false;
    optionsEnded = true;
    return true;
}

bool endsWithIgnoringCase(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[text.size() - length + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

bool readFormat(const std::string& name, RenderOutput& format) {
    if (name == "png") format = RenderOutput::Png;
    else if (name == "svg") format = RenderOutput::Svg;
    else if (name == "pdf") format = RenderOutput::Pdf;
    else return false;
    return true;
}

// render FILE (-o OUT [--size WxH] | --calls [--size WxH]) [--timings] [--time-limit S] [view options]
// render FILE... --out-dir DIR [--format png|svg|pdf] [--size WxH] [--timings] [--time-limit S] [view options]
// FILE "-" is standard input; OUT "-" is standard output, in the format --format names.
CommandLine parseRender(int argc, char** argv) {
    CommandLine line;
    line.command = Command::Render;
    bool haveOutput = false, haveCalls = false, haveSize = false, haveDirectory = false, haveFormat = false;
    bool haveWidth = false;
    AnalysisArguments analysis;
    bool optionsEnded = false;
    RenderOutput format = RenderOutput::Png;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (endsOptions(arg, optionsEnded)) continue;
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "-o" || arg == "--size" || arg == "--out-dir" || arg == "--format") {
                bool& given = arg == "-o" ? haveOutput : arg == "--size" ? haveSize : arg == "--out-dir" ? haveDirectory : haveFormat;
                if (given) return invalid(arg + " given twice");
                const char* needs = arg == "-o" ? "-o needs a file name" : arg == "--size" ? "--size needs WIDTHxHEIGHT"
                                    : arg == "--out-dir" ? "--out-dir needs a folder" : "--format needs png, svg or pdf";
                if (i + 1 >= argc) return invalid(needs);
                given = true;
                const std::string value = argv[++i];
                if (arg == "-o") {
                    if (value.empty()) return invalid(needs);
                    line.outputFile = value;
                } else if (arg == "--out-dir") {
                    if (value.empty()) return invalid(needs);
                    line.outputDirectory = value;
                } else if (arg == "--format") {
                    if (!readFormat(value, format)) return invalid("--format needs png, svg or pdf, not '" + value + "'");
                } else if (!readSize(value, line.width, line.height)) {
                    return invalid("--size needs WIDTHxHEIGHT, each from 16 to 8192, not '" + value + "'");
                }
                continue;
            }
            if (arg == "--calls") {
                if (haveCalls) return invalid("--calls given twice");
                haveCalls = true;
                continue;
            }
            if (arg == "--timings") {
                line.timings = true;
                continue;
            }
            if (arg == "--time-limit") {
                std::string problem = readTimeLimit(argc, argv, i, line);
                if (!problem.empty()) return invalid(problem);
                continue;
            }
            std::string problem;
            if (readViewArgument(argc, argv, i, line.view, haveWidth, problem) ||
                readAnalysisArgument(argc, argv, i, analysis, problem)) {
                if (!problem.empty()) return invalid(problem);
                continue;
            }
            return invalid("render takes no option '" + arg + "'");
        }
        line.graphFiles.push_back(arg);
    }
    std::string analysisProblem;
    applyAnalysisArguments(analysis, line.view.analysis, analysisProblem);
    if (!analysisProblem.empty()) return invalid(analysisProblem);
    if (line.graphFiles.empty()) return invalid("no graph file given");
    line.graphFile = line.graphFiles.front();
    if (haveDirectory) {
        if (haveOutput) return invalid("-o and --out-dir cannot be given together");
        if (haveCalls) return invalid("--calls and --out-dir cannot be given together");
        for (const std::string& file : line.graphFiles) {
            if (file == "-") return invalid("standard input ('-') has no name to write under --out-dir");
        }
        if (const auto name = firstRepeatedOutputName(line.graphFiles)) {
            return invalid("two graph files would both be written as '" + *name + "' in the output folder");
        }
    } else if (line.graphFiles.size() > 1) {
        return invalid("more than one graph file given (use --out-dir DIR for several)");
    }
    if (haveOutput && haveCalls) return invalid("-o and --calls cannot be given together");
    if (!haveOutput && !haveCalls && !haveDirectory) return invalid("render needs -o OUT, --out-dir DIR or --calls");
    if (haveCalls) {
        if (haveFormat) return invalid("--format does not apply to --calls");
        line.output = RenderOutput::Calls;
        return line;
    }
    if (haveDirectory || line.outputFile == "-") {
        line.output = format;
    } else if (endsWithIgnoringCase(line.outputFile, ".png")) {
        line.output = RenderOutput::Png;
    } else if (endsWithIgnoringCase(line.outputFile, ".svg")) {
        line.output = RenderOutput::Svg;
    } else if (endsWithIgnoringCase(line.outputFile, ".pdf")) {
        line.output = RenderOutput::Pdf;
    } else {
        return invalid("the output file must end in .png, .svg or .pdf, not '" + line.outputFile + "'");
    }
    if (haveFormat && line.output != format) {
        return invalid("--format does not match the output file '" + line.outputFile + "'");
    }
    if (line.output == RenderOutput::Pdf && haveSize) {
        return invalid("--size does not apply to PDF output (one US Letter page)");
    }
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    if (argc < 2) return invalid("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        if (argc > 2) return invalid("--help takes no arguments");
        CommandLine line;
        line.command = Command::Help;
        return line;
    }
    if (command == "--version") {
        if (argc > 2) return invalid("--version takes no arguments");
        CommandLine line;
        line.command = Command::Version;
        return line;
    }
    if (command == "render") return parseRender(argc, argv);
    if (command == "analyze") {
        CommandLine line;
        line.command = Command::Analyze;
        std::string problem;
        if (!parseAnalyzeArguments(argc, argv, line.analyze, problem)) return invalid(problem);
        return line;
    }
    if (command == "fit") {
        CommandLine line;
        line.command = Command::Fit;
        std::string problem;
        if (!parseFitArguments(argc, argv, line.fit, problem)) return invalid(problem);
        return line;
    }
    if (command != "eval" && command != "prep") return invalid("unknown command '" + command + "'");

    CommandLine line;
    line.command = command == "eval" ? Command::Eval : Command::Prep;
    bool haveText = false;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (endsOptions(arg, optionsEnded)) continue;
        if (!optionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            if (line.command == Command::Prep) return invalid("prep takes no option '" + arg + "'");
            if (arg == "--degrees") {
                line.degrees = 1;
                continue;
            }
            double* target = nullptr;
            double xValue = 0.0;
            if (arg == "--x") target = &xValue;
            else if (arg == "--k") target = &line.k;
            else if (arg == "--k2") target = &line.k2;
            else if (arg == "--k3") target = &line.k3;
            else if (arg == "--k4") target = &line.k4;
            else return invalid("unknown option '" + arg + "'");
            if (i + 1 >= argc) return invalid(arg + " needs a number");
            if (!readNumber(argv[i + 1], *target)) {
                return invalid(arg + " needs a number, not '" + std::string(argv[i + 1]) + "'");
            }
            ++i;
            if (target == &xValue) line.xValues.push_back(xValue);
            continue;
        }
        if (haveText) return invalid("more than one TEXT given");
        line.text = arg;
        haveText = true;
    }
    if (!haveText) return invalid("no TEXT given");
    return line;
}

const char* helpText() {
    return "Usage:\n"
           "  qvtplot eval [--degrees] [--x V]... [--k V] [--k2 V] [--k3 V] [--k4 V] TEXT\n"
           "  qvtplot prep TEXT\n"
           "  qvtplot render FILE.qvt -o OUT.png|OUT.svg [--size WIDTHxHEIGHT] [VIEW]\n"
           "  qvtplot render FILE.qvt -o OUT.pdf [VIEW]\n"
           "  qvtplot render FILE.qvt --calls [--size WIDTHxHEIGHT] [VIEW]\n"
           "  qvtplot render FILE.qvt... --out-dir DIR [--format png|svg|pdf] [--size WIDTHxHEIGHT]\n"
           "    [VIEW]\n"
           "    VIEW: [--colours] [--smooth] [--line-width N] [--light-grid] [--derivatives]\n"
           "          [--integrals] [--tangent X] [--area X1:X2] [--curve N]\n"
           "    every render form also takes [--timings] [--time-limit S]\n"
           "  qvtplot analyze FILE.qvt... [--from X1] [--to X2] [--at X]... [--area X1:X2]...\n"
           "                  [--json] [--time-limit S]\n"
           "  qvtplot fit FILE.qvt... [--params k2,k3,...] [--set N] [--json] [--time-limit S]\n"
           "  qvtplot --help | --version\n"
           "\n"
           "eval  evaluates TEXT as one function text (no comments or macros) and prints one\n"
           "      line per --x value (x = 0 when none is given): the value as %.17g, or\n"
           "      'error-marker' when the expression has no value there. --degrees sets the\n"
           "      angle unit to degrees; --k, --k2, --k3, --k4 set the parameters (default 0).\n"
           "      Each message box a built-in function would show is printed to standard error\n"
           "      as 'TITLE: TEXT' (line breaks written as \\n); the exit status is then 3.\n"
           "prep  removes comments, expands sym/define macros and extracts the function text\n"
           "      as the plot does for the main input, prints the resulting text, then a last\n"
           "      line 'function' or 'data'.\n"
           "render reads a graph file as File, Open does and draws the graph as the graph\n"
           "      window does, with no display needed. OUT.png: an image of WIDTHxHEIGHT\n"
           "      pixels (default 1024x768, each from 16 to 8192); OUT.svg: a drawing of that\n"
           "      size in lines and texts; OUT.pdf: one US Letter landscape page at 300 dpi,\n"
           "      drawn as printing draws it. --calls prints the drawing calls instead, one a\n"
           "      line, with fixed font metrics, so the trace is the same on every machine.\n"
           "      Messages go to standard error as 'TITLE: TEXT'. --timings adds the time of\n"
           "      each phase (start, reading, drawing, writing) on standard error.\n"
           "      --time-limit S stops the work once S seconds have passed (S above 0, a\n"
           "      decimal number): the picture under way is not written, standard error says\n"
           "      so, and the exit status is 5 (with --out-dir, the files already written stay).\n"
           "      FILE '-' reads the graph file from standard input; OUT '-' writes the\n"
           "      picture to standard output, as PNG or as --format says. --out-dir draws\n"
           "      every FILE in one run, each to DIR/NAME.png (or .svg, .pdf), NAME being the\n"
           "      file's name without '.qvt'; a file that is refused is named on standard\n"
           "      error and the others are still written. Exit status 0 when all were\n"
           "      written, 1 when any was not.\n"
           "      The graph window's view options, all off unless given (the preferences\n"
           "      file is not read): --colours (a colour for each curve and the texts that\n"
           "      name it), --smooth (curves and markers anti-aliased), --line-width N (curves\n"
           "      N = 1, 2 or 3 pixels wide, twice that in a PDF), --light-grid (grid lines\n"
           "      light grey). The analysis drawn on the graph, all off unless given:\n"
           "      --derivatives (each function curve's slope, dashed, in its colour),\n"
           "      --integrals (each one's integral from the frame's left edge, dash-dot),\n"
           "      --tangent X (the tangent at X), --area X1:X2 (the area between the curve\n"
           "      and y = 0 from X1 to X2, shaded); the last two on curve N (--curve, from 1\n"
           "      in the order analyze lists the curves; 1 when not given).\n"
           "analyze reads each graph file as render does and lists, for every function curve\n"
           "      (at every sweep step, the comparison curves too), its roots, minima and\n"
           "      maxima over the x range the curves are drawn across (--from, --to change\n"
           "      it), then where each pair of curves meets; --at adds the value and slope\n"
           "      at X, --area the area between the curve and y = 0 from X1 to X2 with its\n"
           "      error estimate. Without --json: aligned tables. With --json: one object a\n"
           "      file, on one line: {\"curves\": [{\"name\", \"comparison\", \"k\", \"roots\",\n"
           "      \"minima\", \"maxima\", \"values\", \"areas\"}], \"intersections\": [...]},\n"
           "      numbers as the shortest text that reads back exactly, null where undefined.\n"
           "      Domain errors inside the range are no failure: those points are undefined.\n"
           "      --time-limit S as for render: past it nothing is written, exit status 5.\n"
           "fit   reads each graph file as render does and fits its comparison function (one\n"
           "      function of x, the model) to the x-y data of its main input (data mode) by\n"
           "      least squares (Levenberg-Marquardt), over the parameters it uses among k2,\n"
           "      k3, k4 and k (k only while # k is 1 or less), or those --params names; their\n"
           "      fields are the start. --set N fits data set N alone (from 1; all by\n"
           "      default). Prints each parameter's value and standard error, the RSS, the\n"
           "      residual SD, R^2, the number of points and iterations, why the fit stopped\n"
           "      (converged, no further improvement, singular, iteration limit, model\n"
           "      undefined at the data) and the correlation matrix. With --json: one object\n"
           "      a file, on one line: {\"file\", \"converged\", \"stopped\", \"parameters\":\n"
           "      [{\"name\", \"value\", \"error\"}], \"rss\", \"residual_sd\", \"r_squared\",\n"
           "      \"points\", \"iterations\", \"correlation\"}, and \"reason\" when it did not\n"
           "      converge. Example, data 0,1 1,2.7 2,7.4 3,20.1 with the comparison function\n"
           "      c=k2*exp(k3*x) and k2 = k3 = 1: qvtplot fit growth.qvt --json.\n"
           "\n"
           "TEXT '-' reads the text from standard input (for eval without its trailing line\n"
           "breaks). Put '--' before a TEXT that begins with '--'. Numbers use the decimal point.\n"
           "Exit status: 0 done, 1 standard input could not be read or standard output\n"
           "could not be written (said on standard error), 2 bad usage, 3 a built-in function\n"
           "reported a domain error (render: nothing written). render also: 1 the graph file\n"
           "could not be read or was refused, or OUT could not be written; 4 another message\n"
           "was shown while drawing (what was drawn is written); 5 the --time-limit passed.\n"
           "analyze also: 1 a graph file could not be read or was refused (the others are\n"
           "analysed); 5 the --time-limit passed (nothing written).\n"
           "fit: 0 every fit converged; 6 a fit ran but did not converge; 1 a graph file could\n"
           "not be read, is not in data mode or has no comparison function (the others are\n"
           "fitted); 2 also a parameter the model cannot take or a set that does not exist\n"
           "(nothing written); 5 the --time-limit passed (nothing written).\n";
}
