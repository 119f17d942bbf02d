// Placeholder mapping until the window manager part of the layer registers its windows.
#include "platform/qt/window_handles.h"

namespace qtplatform {
QWidget* widgetOf(HWND) { return nullptr; }
}  // namespace qtplatform
