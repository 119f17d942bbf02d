// The scroll state of one help text, shared by every window that shows that text and kept for
// the life of the process, with the rules for sizing, scrolling and painting it. Plain logic:
// the help window procedure turns messages into these calls.
#pragma once

struct HelpTextView {
    int lineHeight = 0;    // font height plus external leading, pixels
    int charWidth = 0;     // average character width, pixels
    int clientHeight = 0;  // client height of the window, pixels
    int scrollMax = 0;     // largest scroll position, lines
    int scrollPos = 0;     // first line shown in full
};

// A new window's font metrics.
void takeHelpFontMetrics(HelpTextView& view, int lineHeight, int charWidth);

// A new client height: the scroll range leaves room for two more rows than the text has lines,
// and the position is clamped into it.
void resizeHelpView(HelpTextView& view, int clientHeight, int lineCount);

// The increment in lines of a vertical scroll request (SB_LINEUP ... SB_ENDSCROLL); the thumb
// position counts for SB_THUMBTRACK only.
int helpScrollIncrement(const HelpTextView& view, int request, int thumbPosition);

// Moves the view by the increment when the new position lies within 0 .. scrollMax and returns
// true; otherwise nothing moves (a page request near an end is ignored, not shortened).
bool scrollHelpView(HelpTextView& view, int increment);

// The lines [first, end) that a paint of the rows from paintTop to paintBottom (pixels) draws.
struct HelpLineRange {
    int first;
    int end;
};
HelpLineRange helpLinesToPaint(const HelpTextView& view, int paintTop, int paintBottom, int lineCount);

// The top of line i in the client area: the line at scrollPos stands one row below the top.
int helpLineTop(const HelpTextView& view, int line);
