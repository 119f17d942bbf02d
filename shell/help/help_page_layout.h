// Page geometry of a printed help text, in printer device units.
#pragma once

struct HelpPageLayout {
    int left;          // text and header start here
    int top;           // header line
    int lineHeight;
    int linesPerPage;  // the header and linesPerPage - 1 text lines
    int tabDistance;   // one tab stop every tabDistance from left
};

HelpPageLayout helpPageLayout(int pageWidth, int pageHeight, int lineHeight, int charWidth);
