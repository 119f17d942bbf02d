// Every window of the program shows the application icon, the picture of resource 101.
#include <QIcon>
#include <QWidget>

#include "shell/icon/app_icon_picture.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using WindowIcons = MainWindowTest;

bool showsAppIcon(HWND window) {
    // The icon is read from the top-level widget, which window() finds, and brought to ARGB32 so
    // that each pixel can be compared as a plain 32-bit value.
    const QImage shown = qtplatform::widgetOf(window)->window()->windowIcon().pixmap(appIconSize, appIconSize).toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // QIcon may return a smaller pixmap than asked for, or a null one of width 0 when no icon is
    // set; leaving here keeps pixel() inside the image.
    if (shown.width() != appIconSize || shown.height() != appIconSize) {
        return false;
    }
    for (int y = 0; y < appIconSize; ++y) {
        for (int x = 0; x < appIconSize; ++x) {
            if (shown.pixel(x, y) != appIconPixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(WindowIcons, MainGraphAndHelpWindowsShowTheApplicationIcon) {
    EXPECT_TRUE(showsAppIcon(mainWindow));
    EXPECT_TRUE(showsAppIcon(plot()));
    EXPECT_TRUE(showsAppIcon(openInstructionsWindow()));
    EXPECT_TRUE(showsAppIcon(openFunctionsWindow()));
}

}  // namespace
}  // namespace shelltest
