// Scroll rules of the help text views. All divisions are integer divisions.
#include "shell/help/help_text_view.h"

#include <algorithm>

#include "platform/win32.h"

namespace {

// Whole rows of text in a height; a view that has no metrics yet counts one-pixel rows rather
// than dividing by zero.
int rowsIn(const HelpTextView& view, int pixels) {
    return pixels / std::max(1, view.lineHeight);
}

}  // namespace

void takeHelpFontMetrics(HelpTextView& view, int lineHeight, int charWidth) {
    view.lineHeight = lineHeight;
    view.charWidth = charWidth;
}

void resizeHelpView(HelpTextView& view, int clientHeight, int lineCount) {
    view.clientHeight = clientHeight;
    view.scrollMax = std::max(0, lineCount + 2 - rowsIn(view, clientHeight));
    view.scrollPos = std::min(view.scrollPos, view.scrollMax);
}

int helpScrollIncrement(const HelpTextView& view, int request, int thumbPosition) {
    switch (request) {
    case SB_LINEUP:
        return -1;
    case SB_LINEDOWN:
        return 1;
    case SB_PAGEUP:
        return std::min(-1, -rowsIn(view, view.clientHeight));
    case SB_PAGEDOWN:
        return std::max(1, rowsIn(view, view.clientHeight));
    case SB_THUMBTRACK:
        return thumbPosition - view.scrollPos;
    case SB_TOP:
        return -view.scrollPos;
    case SB_BOTTOM:
        return view.scrollMax - view.scrollPos;
    default:  // SB_THUMBPOSITION (end of a drag), SB_ENDSCROLL and anything else
        return 0;
    }
}

bool scrollHelpView(HelpTextView& view, int increment) {
    const int target = view.scrollPos + increment;
    if (increment == 0 || target < 0 || target > view.scrollMax) {
        return false;
    }
    view.scrollPos = target;
    return true;
}

HelpLineRange helpLinesToPaint(const HelpTextView& view, int paintTop, int paintBottom, int lineCount) {
    return {std::max(0, view.scrollPos + rowsIn(view, paintTop) - 1),
            std::min(lineCount, view.scrollPos + rowsIn(view, paintBottom))};
}

int helpLineTop(const HelpTextView& view, int line) {
    return view.lineHeight * (line - view.scrollPos + 1);
}
