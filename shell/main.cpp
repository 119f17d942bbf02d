// Process entry: the platform layer sets itself up from the command line, then the program
// runs as its start function says, with the graph file named on the command line (a file
// manager passes the one the user opened).
#include <cstdio>
#include <cstring>

#include "platform/win32.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
    // Asked from a terminal what the program takes or which version it is; answered before any
    // display is needed.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs("Usage: quorvantigraph [FILE.qvt]\n"
                   "       quorvantigraph --help | --version\n"
                   "The interactive graph plotter; opens the graph file FILE.qvt when one is named.\n"
                   "To draw a graph file without a display, use: qvtplot render FILE.qvt -o OUT.png\n",
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("quorvantigraph " QVT_VERSION "\n", stdout);
        return 0;
    }
    // Without a display the platform could not start at all; say so instead of aborting.
    if (!displayAvailable()) {
        std::fputs("quorvantigraph: no display found. The program needs a desktop session"
                   " (X11 or Wayland:\nDISPLAY or WAYLAND_DISPLAY names it).\n"
                   "To draw a graph file without one, use: qvtplot render FILE.qvt -o OUT.png\n",
                   stderr);
        return 1;
    }
    HINSTANCE instance = initPlatform(argc, argv);
    // The platform has taken its own options out of argv, which ends at a null entry; the first
    // argument left is the graph file to open.
    char* graphFile = argc > 1 ? argv[1] : nullptr;
    return WinMain(instance, nullptr, graphFile, SW_SHOWNORMAL);
}
