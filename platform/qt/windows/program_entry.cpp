// The program's application object, made once by initPlatform before WinMain runs.
#include <QApplication>

#include "platform/win32.h"

namespace {
// Any non-null value: our layer keeps no per-instance state.
HINSTANCE programInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)); }
}  // namespace

HINSTANCE initPlatform(int argc, char** argv) {
    static int savedArgc = argc;  // QApplication keeps references to both for its lifetime
    static char** savedArgv = argv;
    if (!QApplication::instance()) new QApplication(savedArgc, savedArgv);
    return programInstance();
}

HINSTANCE initPlatformWithoutDisplay(int argc, char** argv) {
    // Set before the application object exists, which reads it once.
    if (!QApplication::instance()) qputenv("QT_QPA_PLATFORM", "offscreen");
    return initPlatform(argc, argv);
}

HINSTANCE WINAPI GetModuleHandleA(LPCSTR) { return programInstance(); }
