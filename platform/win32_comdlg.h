// Common dialogs part of the layer: file dialogs and the print dialog.
#pragma once

#include "platform/win32_types.h"
