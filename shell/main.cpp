// Process entry: the platform layer sets itself up from the command line, then the program
// runs as its start function says.
#include "platform/win32.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
    HINSTANCE instance = initPlatform(argc, argv);
    return WinMain(instance, nullptr, nullptr, SW_SHOWNORMAL);
}
