#include "tools/qvtplot/option_table.h"

#include <algorithm>

namespace {

CommandLine invalid(const CommandEntry& entry, std::string problem) {
    CommandLine line;
    line.command = Command::Invalid;
    line.problem = std::move(problem);
    line.helpTopic = entry.command;
    return line;
}

bool looksLikeOption(const CommandEntry& entry, const std::string& arg) {
    if (entry.textOperands) return arg.size() > 2 && arg.compare(0, 2, "--") == 0;
    return arg.size() > 1 && arg[0] == '-';
}

const OptionRow* findRow(const std::vector<OptionRow>& rows, Command command, const std::string& name) {
    for (const OptionRow& row : rows) {
        if ((row.commands & commandBit(command)) != 0 && name == row.name) return &row;
    }
    return nullptr;
}

// The text wrapped into lines of at most `width` characters, each after `indent` spaces; the
// first line starts where the caller's text ends, at column `column`.
std::string wrapped(const std::string& text, std::size_t column, std::size_t indent, std::size_t width) {
    std::string out;
    std::size_t at = column;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (at > indent && at + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            at = indent;
        } else if (at > indent) {
            out += ' ';
            ++at;
        }
        out += word;
        at += word.size();
        start = end + 1;
    }
    return out;
}

}  // namespace

bool ParsedLine::has(std::string_view name) const {
    return std::find(given.begin(), given.end(), name) != given.end();
}

CommandLine parseCommand(const CommandEntry& entry, const std::vector<OptionRow>& rows, int argc, char** argv) {
    ParsedLine parsed;
    parsed.line.command = entry.command;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The first "--" ends the options: every argument after it is an operand, "--" included.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(entry, arg)) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--help") {
            CommandLine help;
            help.command = Command::Help;
            help.helpTopic = entry.command;
            return help;
        }
        const OptionRow* row = findRow(rows, entry.command, arg);
        if (row == nullptr) return invalid(entry, std::string(entry.name) + " takes no option '" + arg + "'");
        if (row->repeats == Repeats::Once && parsed.has(row->name)) return invalid(entry, arg + " given twice");
        parsed.given.push_back(row->name);
        std::string value;
        if (row->value != nullptr) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return invalid(entry, arg + " needs " + row->needs);
            value = argv[++i];
        }
        if (!row->read(value, parsed)) {
            return invalid(entry, arg + " needs " + (row->wrong != nullptr ? row->wrong : row->needs) + ", not '" + value + "'");
        }
    }
    std::string problem = entry.finish(parsed);
    if (!problem.empty()) return invalid(entry, std::move(problem));
    return parsed.line;
}

std::string commandHelp(const CommandEntry& entry, const std::vector<OptionRow>& rows, const std::string& notes) {
    constexpr std::size_t nameColumn = 2, helpColumn = 24, width = 79;
    std::string help = std::string("Usage:\n") + entry.usage + "\n" + entry.about + "\nOptions:\n";
    auto addLine = [&](const std::string& option, const std::string& text) {
        std::string line = std::string(nameColumn, ' ') + option;
        if (line.size() + 2 > helpColumn) line += "\n" + std::string(helpColumn, ' ');
        else line += std::string(helpColumn - line.size(), ' ');
        help += line + wrapped(text, helpColumn, helpColumn, width) + "\n";
    };
    for (const OptionRow& row : rows) {
        if ((row.commands & commandBit(entry.command)) == 0) continue;
        addLine(row.value != nullptr ? std::string(row.name) + " " + row.value : row.name, row.help);
    }
    addLine("--help", "this help");
    return help + "\n" + notes + entry.exitStatus;
}
