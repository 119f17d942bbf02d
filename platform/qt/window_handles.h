// How an HWND maps onto a Qt widget (internal to platform/qt/).
#pragma once

#include "platform/win32_types.h"

class QWidget;

namespace qtplatform {
// The widget behind a window handle, or nullptr for a null or unknown handle.
QWidget* widgetOf(HWND window);
}  // namespace qtplatform
