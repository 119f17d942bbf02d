// The page a PDF print is laid out on, shared by the print dialog's scripted answer and the
// printer-like PDF export.
#include <QMarginsF>

#include "platform/qt/dialogs/print_page_layout.h"

namespace qtplatform {

QPageLayout printPageLayout(QPageSize::PageSizeId paper, bool landscape) {
    return QPageLayout(QPageSize(paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

}  // namespace qtplatform
