// The program's own command line, checked before any display is needed: --help, --version, the options
// Qt takes for itself, and at most one graph file.
#pragma once

#include <string>

enum class ProgramRequest { Run, Help, Version, UsageError };

struct ProgramArguments {
    ProgramRequest request = ProgramRequest::Run;
    std::string problem;  // for UsageError: what was wrong, as one line without the program name
};

ProgramArguments checkProgramArguments(int argc, char** argv);

// What --help prints, and what follows a usage error.
extern const char programUsageText[];
