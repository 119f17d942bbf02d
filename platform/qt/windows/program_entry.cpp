// The program's application object, made once by initPlatform before WinMain runs: Qt's
// widget application, or in a program built without widgets (QVT_WITH_WIDGETS=0) the
// graphical one, which is all that drawing and the windows' records need.
#if QVT_WITH_WIDGETS
#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include "platform/qt/windows/display_probe.h"
#include "platform/qt/font_setup.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/win32.h"

namespace {
// Any non-null value: our layer keeps no per-instance state.
HINSTANCE programInstance() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)); }
}  // namespace

HINSTANCE initPlatform(int argc, char** argv) {
    static int savedArgc = argc;  // QApplication keeps references to both for its lifetime
    static char** savedArgv = argv;
#if QVT_WITH_WIDGETS
    if (!QGuiApplication::instance()) new QApplication(savedArgc, savedArgv);
#else
    if (!QGuiApplication::instance()) new QGuiApplication(savedArgc, savedArgv);
#endif
    releaseDisplayProbe();  // the application holds its own connection now
    return programInstance();
}

namespace {
// Without a display, standard error carries the tool's own messages only: Qt's notes about the
// session it runs in (no XDG_RUNTIME_DIR, say) are dropped; its critical and fatal ones stay.
QtMessageHandler qtDefaultHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    if (qtDefaultHandler) qtDefaultHandler(type, context, message);
}

bool withoutDisplay = false;
}  // namespace

bool qtplatform::runningWithoutDisplay() { return withoutDisplay; }

namespace {
bool controlsWithoutWidgetsAsked = false;
}  // namespace

bool qtplatform::controlsWithoutWidgets() {
    return !QVT_WITH_WIDGETS || withoutDisplay || controlsWithoutWidgetsAsked;
}

namespace {
bool windowsWithoutWidgetsAsked = false;
}  // namespace

bool qtplatform::windowsWithoutWidgets() { return !QVT_WITH_WIDGETS || withoutDisplay || windowsWithoutWidgetsAsked; }

void qtplatform::askForWindowsWithoutWidgets(bool on) { windowsWithoutWidgetsAsked = on; }

void qtplatform::askForControlsWithoutWidgets(bool on) { controlsWithoutWidgetsAsked = on; }

namespace {
bool backingImagesWhenNeededAsked = false;
}  // namespace

bool qtplatform::backingImagesWhenNeeded() { return withoutDisplay || backingImagesWhenNeededAsked; }

void qtplatform::askForBackingImagesWhenNeeded(bool on) { backingImagesWhenNeededAsked = on; }

HINSTANCE initPlatformWithoutDisplay(int argc, char** argv) {
    if (!QGuiApplication::instance()) {
        withoutDisplay = true;
        // Set before the application object exists, which reads it once.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtDefaultHandler = qInstallMessageHandler(quietHandler);
        // Nothing before the first drawing uses a font (the hidden windows' controls have no
        // widgets): fontconfig is set up meanwhile.
        qtplatform::startFontSetUp();
    }
    return initPlatform(argc, argv);
}

HINSTANCE WINAPI GetModuleHandleA(LPCSTR) { return programInstance(); }
