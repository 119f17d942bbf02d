// The machinery behind qvtplot's command line: commands and options described as rows, from
// which one parser reads every command and one formatter writes every help. The rows
// themselves are in command_line.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/qvtplot/analysis_arguments.h"
#include "tools/qvtplot/command_line.h"

// What the parser gathers for one command before the command's own checks.
struct ParsedLine {
    CommandLine line;
    std::vector<std::string> operands;  // the arguments that are no option or option value
    AnalysisArguments analysis;         // render's analysis options, applied once all are read
    RenderOutput format = RenderOutput::Png;  // --format, when given
    std::vector<std::string_view> given;      // the options met, by name

    bool has(std::string_view name) const;
};

// The set of commands an option belongs to.
constexpr unsigned commandBit(Command command) { return 1u << static_cast<unsigned>(command); }

enum class Repeats {
    Once,   // a second one is "NAME given twice"
    Again,  // each one is read (a list grows, or the last one counts)
};

struct OptionRow {
    const char* name;   // as typed: "--size", "-o"
    const char* value;  // the value's name in the help ("WIDTHxHEIGHT"); nullptr: a switch
    unsigned commands;  // commandBit of each command that takes it
    Repeats repeats;
    // For an option with a value: what it needs, said when the value is missing or empty
    // ("NAME needs a number"), and, when the value is wrong, `wrong` (or else `needs` again)
    // followed by ", not 'VALUE'".
    const char* needs;
    const char* wrong;
    // Stores the value (the empty text for a switch); false when the value is not of the form.
    bool (*read)(const std::string& value, ParsedLine& parsed);
    const char* help;  // its line in the command's help
};

struct CommandEntry {
    const char* name;  // as typed after "qvtplot"
    Command command;
    // eval and prep take texts, which may begin with a dash: only "--WORD" is an option there.
    // Elsewhere every argument that begins with a dash (except "-" itself) is one.
    bool textOperands;
    const char* usage;       // its lines of the usage, each "  qvtplot NAME ...\n"
    const char* about;       // what it does, as both helps say it
    const char* exitStatus;  // the exit statuses of its own, "" when it has none
    // The checks across its options and operands, once all are read: empty when the command
    // line is good (parsed.line then complete), else the problem.
    std::string (*finish)(ParsedLine& parsed);
};

// The command line of one command, from argv[2] on; Invalid with the problem on bad usage,
// Help with helpTopic set for "--help".
CommandLine parseCommand(const CommandEntry& entry, const std::vector<OptionRow>& rows, int argc, char** argv);

// `qvtplot NAME --help`: its usage, what it does, each of its options with its line, then
// `notes` and its exit statuses.
std::string commandHelp(const CommandEntry& entry, const std::vector<OptionRow>& rows, const std::string& notes);
