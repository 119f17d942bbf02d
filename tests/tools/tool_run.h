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

ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& input = "", const ToolEnvironment& environment = {});

std::string readWholeFile(const std::string& path);
