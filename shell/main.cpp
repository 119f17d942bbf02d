// Process entry: the platform layer sets itself up from the command line, then the program
// runs as its start function says.
#include <cstdio>

#include "platform/win32.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
    // Without a display the platform could not start at all; say so instead of aborting.
    if (!displayAvailable()) {
        std::fputs("quorvantigraph: no display found. The program needs a desktop session"
                   " (X11 or Wayland:\nDISPLAY or WAYLAND_DISPLAY names it).\n"
                   "To draw a graph file without one, use: qvtplot render FILE.qvt -o OUT.png\n",
                   stderr);
        return 1;
    }
    HINSTANCE instance = initPlatform(argc, argv);
    return WinMain(instance, nullptr, nullptr, SW_SHOWNORMAL);
}
