// What the command line asks for, read without side effects.
#pragma once

#include <string>
#include <vector>

enum class Command { Help, Eval, Prep, Invalid };

struct CommandLine {
    Command command = Command::Invalid;
    std::string problem;  // for Invalid: one line saying what is wrong
    int degrees = 0;
    std::vector<double> xValues;  // empty: x = 0
    double k = 0.0, k2 = 0.0, k3 = 0.0, k4 = 0.0;
    std::string text;  // TEXT as given; "-" means standard input
};

CommandLine parseCommandLine(int argc, char** argv);

// The text printed by --help.
const char* helpText();

// Process exit codes.
inline constexpr int exitOk = 0;
inline constexpr int exitUsage = 2;
inline constexpr int exitErrorReported = 3;
