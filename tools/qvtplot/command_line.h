// What the command line asks for, read without side effects.
#pragma once

#include <string>
#include <vector>

#include "document/view_options.h"
#include "tools/qvtplot/analyze_options.h"
#include "tools/qvtplot/fit_options.h"

enum class Command { Help, Version, Eval, Prep, Render, Analyze, Fit, Invalid };

// What render writes, chosen by the output name's extension, by --format or by --calls.
enum class RenderOutput { Png, Svg, Pdf, Calls };

// The size range of --size, each of width and height.
inline constexpr int renderMinimumSize = 16;
inline constexpr int renderMaximumSize = 8192;

struct CommandLine {
    Command command = Command::Invalid;
    std::string problem;  // for Invalid: one line saying what is wrong
    // For Help: the command whose help it is; for Invalid: the command the problem is in.
    // Command::Invalid: qvtplot's own.
    Command helpTopic = Command::Invalid;
    int degrees = 0;
    std::vector<double> xValues;  // empty: x = 0
    double k = 0.0, k2 = 0.0, k3 = 0.0, k4 = 0.0;
    std::string text;  // TEXT as given; "-" means standard input
    // render
    std::string graphFile;                // the first of graphFiles; "-" means standard input
    std::vector<std::string> graphFiles;  // more than one only with --out-dir
    std::string outputFile;               // empty for --calls and --out-dir; "-" means standard output
    std::string outputDirectory;          // --out-dir: each graph file written there as NAME.FORMAT
    RenderOutput output = RenderOutput::Png;
    int width = 1024, height = 768;
    bool timings = false;  // --timings: the time of each phase on standard error
    AnalyzeOptions analyze;
    FitOptions fit;
    ViewOptions view;      // --colours, --smooth, --line-width N, --light-grid
    double timeLimitSeconds = 0;  // --time-limit (render, analyze, fit); 0: none
};

CommandLine parseCommandLine(int argc, char** argv);

// The text printed by --help: qvtplot's for Command::Invalid, else the command's.
std::string helpText(Command topic);

// Where a usage error points to: "qvtplot --help", or "qvtplot NAME --help" for a command.
std::string helpCommand(Command topic);

// Process exit codes.
inline constexpr int exitOk = 0;
inline constexpr int exitUsage = 2;
inline constexpr int exitErrorReported = 3;
inline constexpr int exitNotRead = 1;          // the graph file or standard input was not read
inline constexpr int exitNotWritten = 1;       // OUT or standard output was not written
inline constexpr int exitMessageShown = 4;     // render: drawn, but a message was shown
inline constexpr int exitTimeLimit = 5;        // the --time-limit passed: nothing written
inline constexpr int exitNotConverged = 6;     // fit: the fit ran but did not converge
