// Fonts from LOGFONT records (internal to platform/qt/).
#pragma once

#include "platform/qt/gdi/gdi_objects.h"

namespace qtplatform {

enum class StockFont { System, DefaultGui, AnsiFixed, AnsiVariable };

// A new, unregistered record for one of the stock fonts.
HFONT makeStockFont(StockFont which);

}  // namespace qtplatform
