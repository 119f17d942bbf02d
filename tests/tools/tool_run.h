// Runs a program of the project as a user does: arguments, standard input, environment; returns
// what it printed and its exit status.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;  // exit status; -1 when it did not exit normally (a crash, an abort)
    std::string out;
    std::string err;
};

struct ToolEnvironment {
    std::vector<std::string> unset;  // names removed from this process's environment
    std::vector<std::string> set;    // "NAME=value" added after that
};

// Where standard input comes from and standard output goes instead of the text given and the
// capture (a folder, /dev/full); empty for those.
struct ToolStreams {
    std::string inputFrom;
    std::string outputTo;
};

ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& input = "", const ToolEnvironment& environment = {},
                   const ToolStreams& streams = {});

std::string readWholeFile(const std::string& path);
