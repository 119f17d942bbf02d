// Everything on a graph that is neither an axis nor a curve: the frame, the zero lines, the
// titles and angle unit, the time stamp, the function text line and the comparison caption.
#pragma once

#include <string>

#include "platform/win32.h"
#include "plot/gdi_resources.h"
#include "plot/plot_layout.h"

// The frame around the inside, blue, one unit wide on screen and two on paper, filled with
// the default brush. Its pen is released at once.
void drawFrame(HDC hdc, const PlotLayout& layout, bool printing);

// The line y = 0 across the frame, on linear graphs whose Y range holds 0 strictly inside.
void drawZeroLineY(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale);

// The line x = 0, on graphs with a linear X axis whose range holds 0 strictly inside.
void drawZeroLineX(HDC hdc, const PlotLayout& layout, const AxisScale& xScale);

struct GraphTitles {
    std::string yAxisTitle;
    std::string xAxisTitle;
    std::string mainTitle;
};

// The Y title (rotated), X title, main title and angle unit in titleFont, each font replacing
// the one before in resources. Sets titleHeight and titleCharWidth.
void drawTitles(HDC hdc, GdiResources& resources, PlotLayout& layout, const GraphTitles& titles, int angleUnit);

// timeSaved in the bottom left corner (labelFont).
void drawTimeStamp(HDC hdc, const PlotLayout& layout, const char* timeStamp);

// The text with every "=" written as ", ".
std::string withEqualsAsCommas(const std::string& text);

// Whether the function text line names the curves in their colours: not at all (the classic
// look), item by item as the text is cut at "=" and "@", or so with items that end at a line
// feed, after which the next item's name follows (the main text in function mode).
enum class TextLineColours { None, Items, ItemsEndingAtLineFeeds };

// The extracted main text, "=" written as ", ", centred between the main title and the legend.
// Coloured, each item is written in its curve's colour, where the one text would stand.
// With cut, a line wider than the drawing area (less a character each side) keeps its first
// characters and ends with "...".
void functionTextLine(HDC hdc, const PlotLayout& layout, const std::string& extractedText,
                      TextLineColours colours = TextLineColours::None, bool cut = false);

// "CE's " and the extracted comparison text, right-aligned against the frame on the legend line.
void comparisonCaption(HDC hdc, const PlotLayout& layout, const std::string& extractedComparison);
// The same in at most maxColumns characters: cut after its last whole item that fits, with "...".
void comparisonCaption(HDC hdc, const PlotLayout& layout, const std::string& extractedComparison, int maxColumns);
// The caption's text as it is drawn in maxColumns characters (-1: whole).
std::string comparisonCaptionText(const std::string& extractedComparison, int maxColumns = -1);
