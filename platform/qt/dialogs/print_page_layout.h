// The page a PDF print is laid out on (internal to platform/qt/): the print dialog's scripted
// answer and the printer-like PDF export share it.
#pragma once

#include <QPageLayout>
#include <QPageSize>

namespace qtplatform {

// A sheet of paper with the quarter-inch margins of a printed page to PDF.
QPageLayout printPageLayout(QPageSize::PageSizeId paper, bool landscape);

}  // namespace qtplatform
