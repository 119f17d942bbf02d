#include "shell/main/main_layout.h"

#include <algorithm>

#include "document/graph_settings.h"
#include "platform/win32.h"

namespace {

// A window too small for the layout shrinks a box to nothing rather than to a negative size.
// The menu bar, attached before the controls exist, already sends a size message.
void place(HWND control, int x, int y, int width, int height) {
    if (control == nullptr) {
        return;
    }
    MoveWindow(control, x, y, std::max(0, width), std::max(0, height), TRUE);
}

}  // namespace

void layoutMovingControls(int clientWidth, int clientHeight) {
    const int half = clientWidth / 2;
    place(settingControl(SettingField::FunctionText), half, 255, half - 20, clientHeight - 270);
    place(functionLabelHandle(), half, 235, 175, 20);
    place(settingControl(SettingField::ComparisonText), 20, 255, half - 40, clientHeight - 300);
    place(plotButtonHandle(), 45, clientHeight - 35, 100, 25);
}
