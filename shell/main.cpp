// Process entry: the platform layer sets itself up from the command line, then the program
// runs as its start function says, with the graph file named on the command line (a file
// manager passes the one the user opened).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32.h"
#include "shell/entry.h"
#include "shell/program_arguments.h"

int main(int argc, char** argv) {
    // Checked before any display is needed, so a mistyped option is reported as one.
    const ProgramArguments arguments = checkProgramArguments(argc, argv);
    if (arguments.request == ProgramRequest::Help) {
        std::fputs(programUsageText, stdout);
        return 0;
    }
    if (arguments.request == ProgramRequest::Version) {
        std::fputs("quorvantigraph " QVT_VERSION "\n", stdout);
        return 0;
    }
    if (arguments.request == ProgramRequest::UsageError) {
        std::fprintf(stderr, "quorvantigraph: %s\n%s", arguments.problem.c_str(), programUsageText);
        return 2;
    }
    // Without a display the platform could not start at all; say so instead of aborting.
    if (!displayAvailable()) {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0')
            std::fprintf(stderr, "quorvantigraph: cannot open the display \"%s\" that DISPLAY names.\n", display);
        std::fputs("quorvantigraph: no display found. The program needs a desktop session"
                   " (X11 or Wayland:\nDISPLAY or WAYLAND_DISPLAY names it).\n"
                   "To draw a graph file without one, use: qvtplot render FILE.qvt -o OUT.png\n",
                   stderr);
        return 1;
    }
    HINSTANCE instance = initPlatform(argc, argv);
    // The platform has taken its own options out of argv, which ends at a null entry; the first
    // argument left (after a "--" that ends the options) is the graph file to open.
    char* graphFile = argc > 1 ? argv[1] : nullptr;
    if (graphFile != nullptr && std::strcmp(graphFile, "--") == 0) graphFile = argv[2];
    return WinMain(instance, nullptr, graphFile, SW_SHOWNORMAL);
}
