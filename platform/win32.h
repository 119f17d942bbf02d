// Our own Win32-like layer: the subset of the Win32 API that this program calls, with the
// platform's names, types, message numbers and constants, implemented on Qt 6 in platform/qt/.
// Only what the program uses is declared.
#pragma once

#include "platform/win32_types.h"
#include "platform/win32_gdi.h"
#include "platform/win32_user.h"
#include "platform/win32_listview.h"
#include "platform/win32_trackbar.h"
#include "platform/win32_comdlg.h"
#include "platform/win32_file.h"
