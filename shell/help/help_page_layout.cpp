#include "shell/help/help_page_layout.h"

#include <algorithm>

HelpPageLayout helpPageLayout(int pageWidth, int pageHeight, int lineHeight, int charWidth) {
    HelpPageLayout layout;
    layout.left = pageWidth / 24;
    layout.top = pageHeight / 24;
    layout.lineHeight = std::max(1, lineHeight);
    // A page too small for the header and one text line still takes one text line, so that
    // printing always comes to an end.
    layout.linesPerPage = std::max(2, (pageHeight * 9) / (layout.lineHeight * 10));
    layout.tabDistance = 5 * charWidth;
    return layout;
}
