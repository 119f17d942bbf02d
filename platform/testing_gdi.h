// Test hooks for drawing: a device context that records every GDI call as text, and one
// that draws onto an image.
#pragma once

#include "platform/win32.h"
