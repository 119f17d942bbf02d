#include "shell/icon/app_icon.h"

#include "platform/win32.h"
#include "shell/icon/app_icon_picture.h"

void registerAppIcon() {
    DWORD pixels[appIconSize * appIconSize];
    for (int y = 0; y < appIconSize; ++y) {
        for (int x = 0; x < appIconSize; ++x) {
            pixels[y * appIconSize + x] = appIconPixel(x, y);
        }
    }
    registerIconResource(appIconResource, appIconSize, appIconSize, pixels);
}
