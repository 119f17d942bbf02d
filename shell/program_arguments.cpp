#include "shell/program_arguments.h"

#include <cstring>

const char programUsageText[] =
    "Usage: quorvantigraph [FILE.qvt]\n"
    "       quorvantigraph --help | --version\n"
    "The interactive graph plotter; opens the graph file FILE.qvt when one is named.\n"
    "To draw a graph file without a display, use: qvtplot render FILE.qvt -o OUT.png\n";

namespace {

// Qt's own options, which the platform layer passes to Qt: those that take a value, then those
// that stand alone. Qt reads them with one dash or two.
const char* const qtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowtitle", "qwindowicon", "style",
                                          "stylesheet", "session", "display", "geometry", "name",
                                          "title", "visual"};
const char* const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

bool named(const char* option, const char* const* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(option, names[i]) == 0) return true;
    return false;
}

ProgramArguments usageError(std::string problem) { return {ProgramRequest::UsageError, std::move(problem)}; }

}  // namespace

ProgramArguments checkProgramArguments(int argc, char** argv) {
    int files = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (optionsEnded || argument[0] != '-' || argument[1] == '\0') {
            if (++files > 1) return usageError(std::string("more than one graph file: '") + argument + "'");
            continue;
        }
        if (std::strcmp(argument, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) return {ProgramRequest::Help, ""};
        if (std::strcmp(argument, "--version") == 0) return {ProgramRequest::Version, ""};
        const char* name = argument + (argument[1] == '-' ? 2 : 1);
        if (named(name, qtFlags, std::size(qtFlags))) continue;
        if (named(name, qtOptionsWithValue, std::size(qtOptionsWithValue))) {
            if (i + 1 >= argc) return usageError(std::string("option '") + argument + "' needs a value");
            ++i;
            continue;
        }
        return usageError(std::string("unknown option '") + argument + "'");
    }
    return {};
}
