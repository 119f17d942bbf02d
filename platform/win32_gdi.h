// Graphics part of the layer: device contexts, pens, brushes, fonts, lines and text.
#pragma once

#include "platform/win32_types.h"
