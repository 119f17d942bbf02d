// qvtplot's commands and their options, as one table each.
//
// A new option is one row of `optionRows`: its name, the name of its value in the help (nullptr
// for a switch), the commands that take it, whether it may come again, what it needs (said
// when the value is missing or wrong), a reader that stores it, and its line in the help.
// A new command is a value of Command, one entry of `commandEntries` (its usage lines, what it
// does, its exit statuses and the checks across its options) with its option rows, and its
// run function in main.cpp. Parsing, "--help" and every usage error come from these tables.
#include "tools/qvtplot/command_line.h"

#include <cmath>
#include <cstring>

#include "tools/qvtplot/option_table.h"
#include "tools/qvtplot/option_values.h"
#include "tools/qvtplot/render_names.h"
#include "tools/qvtplot/time_limit.h"

namespace {

constexpr unsigned eval = commandBit(Command::Eval);
constexpr unsigned render = commandBit(Command::Render);
constexpr unsigned analyze = commandBit(Command::Analyze);
constexpr unsigned fit = commandBit(Command::Fit);

// Readers a row can name for what most options are: a switch or a number.
template <bool CommandLine::*Field>
bool setSwitch(const std::string&, ParsedLine& parsed) {
    parsed.line.*Field = true;
    return true;
}
template <bool ViewOptions::*Field>
bool setViewSwitch(const std::string&, ParsedLine& parsed) {
    parsed.line.view.*Field = true;
    return true;
}
template <double CommandLine::*Field>
bool readNumberInto(const std::string& value, ParsedLine& parsed) {
    return readNumberValue(value, parsed.line.*Field);
}

bool readTimeLimit(const std::string& value, ParsedLine& parsed) {
    double seconds = 0;
    if (!readNumberValue(value, seconds) || !(seconds > 0) || seconds > maximumTimeLimitSeconds) return false;
    parsed.line.timeLimitSeconds = seconds;
    return true;
}

// "k2,k3": names of the model's parameters, each once.
bool readFitParameters(const std::string& value, ParsedLine& parsed) {
    FitRequest& request = parsed.line.fit.request;
    request.parametersGiven = true;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        FitParameter p;
        if (!fitParameterNamed(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start), p)) return false;
        for (FitParameter q : request.parameters) {
            if (q == p) return false;
        }
        request.parameters.push_back(p);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// A number the analysis can place on an axis: 1E400 reads as an infinity, which is none.
bool readFiniteValue(const std::string& value, double& x) { return readNumberValue(value, x) && std::isfinite(x); }

bool readAnalyzeBound(const std::string& value, bool& given, double& bound) {
    given = true;
    return readFiniteValue(value, bound);
}

const std::vector<OptionRow> optionRows = {
    // eval
    {"--degrees", nullptr, eval, Repeats::Again, nullptr, nullptr,
     [](const std::string&, ParsedLine& parsed) { parsed.line.degrees = 1; return true; },
     "angles in degrees (default radians)"},
    {"--x", "V", eval, Repeats::Again, "a number", nullptr,
     [](const std::string& value, ParsedLine& parsed) {
         double x = 0;
         if (!readNumberValue(value, x)) return false;
         parsed.line.xValues.push_back(x);
         return true;
     },
     "evaluate at x = V, one line each (x = 0 when none is given)"},
    {"--k", "V", eval, Repeats::Again, "a number", nullptr, readNumberInto<&CommandLine::k>, "the parameter k (default 0)"},
    {"--k2", "V", eval, Repeats::Again, "a number", nullptr, readNumberInto<&CommandLine::k2>, "the parameter k2 (default 0)"},
    {"--k3", "V", eval, Repeats::Again, "a number", nullptr, readNumberInto<&CommandLine::k3>, "the parameter k3 (default 0)"},
    {"--k4", "V", eval, Repeats::Again, "a number", nullptr, readNumberInto<&CommandLine::k4>, "the parameter k4 (default 0)"},

    // render: where the picture goes
    {"-o", "OUT", render, Repeats::Once, "a file name", nullptr,
     [](const std::string& value, ParsedLine& parsed) { parsed.line.outputFile = value; return true; },
     "write the picture to OUT, as its extension says: .png, .svg or .pdf ('-': standard output)"},
    {"--out-dir", "DIR", render, Repeats::Once, "a folder", nullptr,
     [](const std::string& value, ParsedLine& parsed) { parsed.line.outputDirectory = value; return true; },
     "draw every FILE into DIR as NAME.png (or .svg, .pdf)"},
    {"--format", "png|svg|pdf", render, Repeats::Once, "png, svg or pdf", nullptr,
     [](const std::string& value, ParsedLine& parsed) { return readFormatValue(value, parsed.format); },
     "the format under --out-dir and for OUT '-' (default png)"},
    {"--calls", nullptr, render, Repeats::Once, nullptr, nullptr, [](const std::string&, ParsedLine&) { return true; },
     "print the drawing calls, one a line, instead of a picture"},
    {"--size", "WIDTHxHEIGHT", render, Repeats::Once, "WIDTHxHEIGHT", "WIDTHxHEIGHT, each from 16 to 8192",
     [](const std::string& value, ParsedLine& parsed) { return readSizeValue(value, parsed.line.width, parsed.line.height); },
     "the picture's size in pixels, each from 16 to 8192 (default 1024x768; not for PDF)"},
    {"--timings", nullptr, render, Repeats::Again, nullptr, nullptr, setSwitch<&CommandLine::timings>,
     "the time of each phase (start, reading, drawing, writing) on standard error"},

    // render: the graph window's view options
    {"--colours", nullptr, render, Repeats::Again, nullptr, nullptr, setViewSwitch<&ViewOptions::curveColours>,
     "a colour for each curve and the texts that name it"},
    {"--smooth", nullptr, render, Repeats::Again, nullptr, nullptr, setViewSwitch<&ViewOptions::smoothLines>,
     "curves and markers anti-aliased"},
    {"--line-width", "N", render, Repeats::Once, "1, 2 or 3", nullptr,
     [](const std::string& value, ParsedLine& parsed) {
         return readDigitValue(value, minimumCurveWidth, maximumCurveWidth, parsed.line.view.curveWidth);
     },
     "curves N = 1, 2 or 3 pixels wide (twice that in a PDF)"},
    {"--light-grid", nullptr, render, Repeats::Again, nullptr, nullptr, setViewSwitch<&ViewOptions::lightGrid>,
     "grid lines light grey"},
    {"--exact", nullptr, render, Repeats::Again, nullptr, nullptr, setViewSwitch<&ViewOptions::exactCurves>,
     "function curves drawn from what they do over each pixel column"},

    // render: the analysis drawn on the graph
    {"--derivatives", nullptr, render, Repeats::Again, nullptr, nullptr,
     [](const std::string&, ParsedLine& parsed) { parsed.analysis.derivatives = true; return true; },
     "each function curve's slope, dashed, in its colour"},
    {"--integrals", nullptr, render, Repeats::Again, nullptr, nullptr,
     [](const std::string&, ParsedLine& parsed) { parsed.analysis.integrals = true; return true; },
     "each function curve's integral from the frame's left edge, dash-dot"},
    {"--tangent", "X", render, Repeats::Once, "a number X", nullptr,
     [](const std::string& value, ParsedLine& parsed) {
         parsed.analysis.tangent = true;
         return readNumberValue(value, parsed.analysis.tangentX);
     },
     "the tangent at X of curve N"},
    {"--area", "X1:X2", render, Repeats::Once, "X1:X2", "X1:X2, two numbers",
     [](const std::string& value, ParsedLine& parsed) {
         parsed.analysis.area = true;
         return readRangeValue(value, parsed.analysis.areaFrom, parsed.analysis.areaTo);
     },
     "the area between curve N and y = 0 from X1 to X2, shaded"},
    {"--curve", "N", render, Repeats::Once, "a curve number from 1", nullptr,
     [](const std::string& value, ParsedLine& parsed) {
         parsed.analysis.curveGiven = true;
         return readCurveNumberValue(value, parsed.analysis.curve);
     },
     "the curve of --tangent and --area, from 1 in the order analyze lists the curves (default 1)"},

    // analyze
    {"--from", "X1", analyze, Repeats::Once, "a number", "a finite number",
     [](const std::string& value, ParsedLine& parsed) {
         return readAnalyzeBound(value, parsed.line.analyze.haveFrom, parsed.line.analyze.from);
     },
     "the x range begins at X1 instead of the graph's"},
    {"--to", "X2", analyze, Repeats::Once, "a number", "a finite number",
     [](const std::string& value, ParsedLine& parsed) {
         return readAnalyzeBound(value, parsed.line.analyze.haveTo, parsed.line.analyze.to);
     },
     "the x range ends at X2 instead of the graph's"},
    {"--at", "X", analyze, Repeats::Again, "a number", "a finite number",
     [](const std::string& value, ParsedLine& parsed) {
         double x = 0;
         if (!readFiniteValue(value, x)) return false;
         parsed.line.analyze.at.push_back(x);
         return true;
     },
     "each curve's value and slope at X"},
    {"--area", "X1:X2", analyze, Repeats::Again, "X1:X2", "X1:X2, two numbers",
     [](const std::string& value, ParsedLine& parsed) {
         AreaRequest area;
         if (!readRangeValue(value, area.from, area.to) || !std::isfinite(area.from) || !std::isfinite(area.to)) return false;
         parsed.line.analyze.areas.push_back(area);
         return true;
     },
     "each curve's area from X1 to X2 with its error estimate"},
    {"--json", nullptr, analyze, Repeats::Again, nullptr, nullptr,
     [](const std::string&, ParsedLine& parsed) { parsed.line.analyze.json = true; return true; },
     "one JSON object a file instead of the tables"},

    // fit
    {"--params", "k2,k3,...", fit, Repeats::Once, "names such as k2,k3", "k2, k3, k4 or k, each once", readFitParameters,
     "fit these parameters only (default: those the model uses)"},
    {"--set", "N", fit, Repeats::Once, "the number of a data set, from 1", nullptr,
     [](const std::string& value, ParsedLine& parsed) { return readCurveNumberValue(value, parsed.line.fit.request.set); },
     "fit data set N alone, from 1 in the order of the main input's '@' (default: every set)"},
    {"--json", nullptr, fit, Repeats::Again, nullptr, nullptr,
     [](const std::string&, ParsedLine& parsed) { parsed.line.fit.json = true; return true; },
     "one JSON object a file instead of the tables"},

    // the commands that draw or analyse
    {"--time-limit", "S", render | analyze | fit, Repeats::Once, "a number of seconds",
     "a number of seconds above 0 and at most 1000000", readTimeLimit,
     "stop once S seconds have passed: what is under way is not written, exit status 5"},
};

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

// eval TEXT and prep TEXT: exactly one text.
std::string finishText(ParsedLine& parsed) {
    if (parsed.operands.empty()) return "no TEXT given";
    if (parsed.operands.size() > 1) return "more than one TEXT given";
    parsed.line.text = parsed.operands.front();
    return {};
}

// render FILE (-o OUT [--size WxH] | --calls [--size WxH]) [options]
// render FILE... --out-dir DIR [--format png|svg|pdf] [--size WxH] [options]
// FILE "-" is standard input; OUT "-" is standard output, in the format --format names.
std::string finishRender(ParsedLine& parsed) {
    CommandLine& line = parsed.line;
    const bool haveOutput = parsed.has("-o"), haveCalls = parsed.has("--calls"),
               haveDirectory = parsed.has("--out-dir"), haveFormat = parsed.has("--format");
    std::string problem;
    applyAnalysisArguments(parsed.analysis, line.view.analysis, problem);
    if (!problem.empty()) return problem;
    line.graphFiles = parsed.operands;
    if (line.graphFiles.empty()) return "no graph file given";
    line.graphFile = line.graphFiles.front();
    if (haveDirectory) {
        if (haveOutput) return "-o and --out-dir cannot be given together";
        if (haveCalls) return "--calls and --out-dir cannot be given together";
        for (const std::string& file : line.graphFiles) {
            if (file == "-") return "standard input ('-') has no name to write under --out-dir";
        }
        if (const auto name = firstRepeatedOutputName(line.graphFiles)) {
            return "two graph files would both be written as '" + *name + "' in the output folder";
        }
    } else if (line.graphFiles.size() > 1) {
        return "more than one graph file given (use --out-dir DIR for several)";
    }
    if (haveOutput && haveCalls) return "-o and --calls cannot be given together";
    if (!haveOutput && !haveCalls && !haveDirectory) return "render needs -o OUT, --out-dir DIR or --calls";
    if (haveCalls) {
        if (haveFormat) return "--format does not apply to --calls";
        line.output = RenderOutput::Calls;
        return {};
    }
    if (haveDirectory || line.outputFile == "-") {
        line.output = parsed.format;
    } else if (endsWithIgnoringCase(line.outputFile, ".png")) {
        line.output = RenderOutput::Png;
    } else if (endsWithIgnoringCase(line.outputFile, ".svg")) {
        line.output = RenderOutput::Svg;
    } else if (endsWithIgnoringCase(line.outputFile, ".pdf")) {
        line.output = RenderOutput::Pdf;
    } else {
        return "the output file must end in .png, .svg or .pdf, not '" + line.outputFile + "'";
    }
    if (haveFormat && line.output != parsed.format) return "--format does not match the output file '" + line.outputFile + "'";
    if (line.output == RenderOutput::Pdf && parsed.has("--size")) {
        return "--size does not apply to PDF output (one US Letter page)";
    }
    return {};
}

// analyze FILE... [options]
std::string finishAnalyze(ParsedLine& parsed) {
    parsed.line.graphFiles = parsed.operands;
    if (parsed.line.graphFiles.empty()) return "no graph file given";
    const AnalyzeOptions& options = parsed.line.analyze;
    if (options.haveFrom && options.haveTo && !(options.from < options.to)) return "--from must be below --to";
    return {};
}

// fit FILE... [options]
std::string finishFit(ParsedLine& parsed) {
    parsed.line.graphFiles = parsed.operands;
    if (parsed.line.graphFiles.empty()) return "no graph file given";
    return {};
}

const CommandEntry commandEntries[] = {
    {"eval", Command::Eval, true,
     "  qvtplot eval [--degrees] [--x V]... [--k V] [--k2 V] [--k3 V] [--k4 V] TEXT\n",
     "eval  evaluates TEXT as one function text (no comments or macros) and prints one\n"
     "      line per --x value (x = 0 when none is given): the value as %.17g, or\n"
     "      'error-marker' when the expression has no value there. --degrees sets the\n"
     "      angle unit to degrees; --k, --k2, --k3, --k4 set the parameters (default 0).\n"
     "      Each message box a built-in function would show is printed to standard error\n"
     "      as 'TITLE: TEXT' (line breaks written as \\n); the exit status is then 3.\n",
     "", finishText},
    {"prep", Command::Prep, true,
     "  qvtplot prep TEXT\n",
     "prep  removes comments, expands sym/define macros and extracts the function text\n"
     "      as the plot does for the main input, prints the resulting text, then a last\n"
     "      line 'function' or 'data'.\n",
     "", finishText},
    {"render", Command::Render, false,
     "  qvtplot render FILE.qvt -o OUT.png|OUT.svg [--size WIDTHxHEIGHT] [VIEW]\n"
     "  qvtplot render FILE.qvt -o OUT.pdf [VIEW]\n"
     "  qvtplot render FILE.qvt --calls [--size WIDTHxHEIGHT] [VIEW]\n"
     "  qvtplot render FILE.qvt... --out-dir DIR [--format png|svg|pdf] [--size WIDTHxHEIGHT]\n"
     "    [VIEW]\n"
     "    VIEW: [--colours] [--smooth] [--line-width N] [--light-grid] [--exact]\n"
     "          [--derivatives] [--integrals] [--tangent X] [--area X1:X2] [--curve N]\n"
     "    every render form also takes [--timings] [--time-limit S]\n",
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
     "      light grey), --exact (function curves drawn from what they do over each\n"
     "      pixel column: no line across poles and jumps, spikes to their peak,\n"
     "      oscillation as a band; a domain error leaves that stretch empty). The\n"
     "      analysis drawn on the graph, all off unless given:\n"
     "      --derivatives (each function curve's slope, dashed, in its colour),\n"
     "      --integrals (each one's integral from the frame's left edge, dash-dot),\n"
     "      --tangent X (the tangent at X), --area X1:X2 (the area between the curve\n"
     "      and y = 0 from X1 to X2, shaded); the last two on curve N (--curve, from 1\n"
     "      in the order analyze lists the curves; 1 when not given).\n",
     "render also: 1 the graph file could not be read or was refused, or OUT could not\n"
     "be written; 4 another message was shown while drawing (what was drawn is\n"
     "written); 5 the --time-limit passed.\n",
     finishRender},
    {"analyze", Command::Analyze, false,
     "  qvtplot analyze FILE.qvt... [--from X1] [--to X2] [--at X]... [--area X1:X2]...\n"
     "                  [--json] [--time-limit S]\n",
     "analyze reads each graph file as render does and lists, for every function curve\n"
     "      (at every sweep step, the comparison curves too), its roots, minima and\n"
     "      maxima over the x range the curves are drawn across (--from, --to change\n"
     "      it), then where each pair of curves meets; --at adds the value and slope\n"
     "      at X, --area the area between the curve and y = 0 from X1 to X2 with its\n"
     "      error estimate. Without --json: aligned tables. With --json: one object a\n"
     "      file, on one line: {\"curves\": [{\"name\", \"kind\", \"comparison\", \"k\",\n"
     "      \"roots\", \"minima\", \"maxima\", \"values\", \"areas\"}], \"intersections\":\n"
     "      [...]}, numbers as the shortest text that reads back exactly, null where\n"
     "      undefined. \"kind\" is function, param, polar, implicit or region; only\n"
     "      functions of x have roots, extrema, values, areas and intersections.\n"
     "      Domain errors inside the range are no failure: those points are undefined.\n"
     "      --time-limit S as for render: past it nothing is written, exit status 5.\n",
     "analyze also: 1 a graph file could not be read or was refused (the others are\n"
     "analysed); 5 the --time-limit passed (nothing written).\n",
     finishAnalyze},
    {"fit", Command::Fit, false,
     "  qvtplot fit FILE.qvt... [--params k2,k3,...] [--set N] [--json] [--time-limit S]\n",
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
     "      --time-limit S as for render: past it nothing is written, exit status 5.\n",
     "fit: 0 every fit converged; 6 a fit ran but did not converge; 1 a graph file could\n"
     "not be read, is not in data mode or has no comparison function (the others are\n"
     "fitted); 2 also a parameter the model cannot take or a set that does not exist\n"
     "(nothing written); 5 the --time-limit passed (nothing written).\n",
     finishFit},
};

// What every help ends with: of the operands, then of the exit statuses.
const char* const textNotes =
    "TEXT '-' reads the text from standard input (for eval without its trailing line\n"
    "breaks). Put '--' before a TEXT that begins with '--'. Numbers use the decimal point.\n";
const char* const fileNotes =
    "FILE '-' reads the graph file from standard input. Put '--' before a FILE whose name\n"
    "begins with '-'. Numbers use the decimal point.\n";
const char* const exitNotes =
    "Exit status: 0 done, 1 standard input could not be read or standard output\n"
    "could not be written (said on standard error), 2 bad usage, 3 a built-in function\n"
    "reported a domain error (render: nothing written).\n";

CommandLine invalid(std::string problem) {
    CommandLine line;
    line.command = Command::Invalid;
    line.problem = std::move(problem);
    return line;
}

CommandLine only(Command command, int argc, const char* option) {
    if (argc > 2) return invalid(std::string(option) + " takes no arguments");
    CommandLine line;
    line.command = command;
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    if (argc < 2) return invalid("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") return only(Command::Help, argc, "--help");
    if (command == "--version") return only(Command::Version, argc, "--version");
    for (const CommandEntry& entry : commandEntries) {
        if (command == entry.name) return parseCommand(entry, optionRows, argc, argv);
    }
    return invalid("unknown command '" + command + "'");
}

std::string helpText(Command topic) {
    for (const CommandEntry& entry : commandEntries) {
        if (entry.command == topic) {
            return commandHelp(entry, optionRows, std::string(entry.textOperands ? textNotes : fileNotes) + exitNotes);
        }
    }
    std::string usage = "Usage:\n", about, exitStatus;
    for (const CommandEntry& entry : commandEntries) {
        usage += entry.usage;
        about += entry.about;
        exitStatus += entry.exitStatus;
    }
    return usage + "  qvtplot --help | --version\n  qvtplot COMMAND --help (the help of one command)\n\n" + about +
           "\n" + textNotes + exitNotes + exitStatus;
}

std::string helpCommand(Command topic) {
    for (const CommandEntry& entry : commandEntries) {
        if (entry.command == topic) return std::string("qvtplot ") + entry.name + " --help";
    }
    return "qvtplot --help";
}
