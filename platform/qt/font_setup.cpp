// Fontconfig's set-up on a thread of its own, for a start without a display: reading its
// configuration files and font caches takes longer than making the application object and
// the hidden main window, which need no font. Qt's font database begins with the same FcInit
// once a text is first measured; by then the configuration is in place and that call returns
// at once. The same configuration, the same fonts, the same pixels.
#include "platform/qt/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace qtplatform {
namespace {

// Joined at exit too, for a program that never measured a text.
struct FontSetUp {
    std::thread worker;
    ~FontSetUp() { finish(); }
    void finish() {
        if (worker.joinable()) worker.join();
    }
};

FontSetUp& fontSetUp() {
    static FontSetUp setUp;
    return setUp;
}

}  // namespace

void startFontSetUp() {
    FontSetUp& setUp = fontSetUp();
    if (setUp.worker.joinable()) return;
    try {
        setUp.worker = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt sets fontconfig up itself when it first needs a font.
    }
}

void finishFontSetUp() { fontSetUp().finish(); }

}  // namespace qtplatform
