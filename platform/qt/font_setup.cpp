// Fontconfig's set-up on a thread of its own, for a start without a display: reading its
// configuration files and font caches takes longer than making the application object and
// the hidden main window, which need no font. Qt's font database begins with the same FcInit
// once a text is first measured; by then the configuration is in place and that call returns
// at once. The same configuration, the same fonts, the same pixels.
#include "platform/qt/font_setup.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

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

// The thread reads fontconfig's files under a "C" locale of its own, so the application
// object may set the process's locale meanwhile: fontconfig reads its decimal numbers the same
// way under every locale, so the configuration is the one it would make anyway.
void startFontSetUp() {
    FontSetUp& setUp = fontSetUp();
    if (setUp.worker.joinable()) return;
    locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (plain == static_cast<locale_t>(nullptr)) return;  // Qt sets fontconfig up itself later
    try {
        setUp.worker = std::thread([plain] {
            uselocale(plain);
            FcInit();
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(plain);
        });
    } catch (const std::system_error&) {
        freelocale(plain);  // no thread to spare: Qt sets fontconfig up when it needs a font
    }
}

void finishFontSetUp() { fontSetUp().finish(); }

}  // namespace qtplatform
