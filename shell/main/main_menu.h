// The main window's menu bar: File, Edit, Graph Type and Help.
#pragma once

#include "platform/win32.h"

// Builds the four menus and the bar that holds them; the caller attaches it with SetMenu.
HMENU buildMainMenu();
