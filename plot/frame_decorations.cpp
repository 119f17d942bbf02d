#include "plot/frame_decorations.h"

#include "plot/split_items.h"
#include "plot/curve_pens.h"
#include "plot/legend.h"

namespace {
void drawText(HDC hdc, long long x, long long y, const std::string& text) {
    if (text.empty()) return;
    TextOutA(hdc, clampToInt(x), clampToInt(y), text.c_str(), clampToInt(static_cast<long long>(text.size())));
}
// The width a title is centred by. An ASCII title counts characters of the fixed-pitch font, as
// it always has; one with multi-byte characters is measured as drawn, since a byte count would
// make "€" three characters wide and a wide character one.
long long titleWidth(HDC hdc, const std::string& text, long long charWidth) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    long long counted = static_cast<long long>(text.size()) * charWidth;
    if (ascii) return counted;
    SIZE size{};
    if (!GetTextExtentPoint32A(hdc, text.c_str(), clampToInt(static_cast<long long>(text.size())), &size)) return counted;
    return size.cx;
}
}  // namespace

void drawFrame(HDC hdc, const PlotLayout& layout, bool printing) {
    HPEN pen = CreatePen(PS_SOLID, printing ? 2 : 1, RGB(0, 0, 255));
    HGDIOBJ previous = SelectObject(hdc, pen);
    int m = layout.margin;
    Rectangle(hdc, m, m, layout.width - m + 1, layout.height - m + 1);
    SelectObject(hdc, previous);
    DeleteObject(pen);
}

void drawZeroLineY(HDC hdc, const PlotLayout& layout, const AxisScale& xScale, const AxisScale& yScale) {
    // Only a linear graph: on LogX graphs the Y axis is linear but the line is left out.
    if (xScale.logarithmic || yScale.logarithmic) return;
    if (!(yScale.minimum < 0 && 0 < yScale.maximum)) return;
    int m = layout.margin;
    int row = toDeviceInt(layout.plotHeight * yScale.minimum / (yScale.maximum - yScale.minimum) + (layout.height - m));
    MoveToEx(hdc, m, row, nullptr);
    LineTo(hdc, layout.width - m, row);
}

void drawZeroLineX(HDC hdc, const PlotLayout& layout, const AxisScale& xScale) {
    if (xScale.logarithmic) return;
    if (!(xScale.minimum < 0 && 0 < xScale.maximum)) return;
    int m = layout.margin;
    int column = toDeviceInt(m - layout.plotWidth * xScale.minimum / (xScale.maximum - xScale.minimum));
    MoveToEx(hdc, column, layout.height - m, nullptr);
    LineTo(hdc, column, m);
}

void drawTitles(HDC hdc, GdiResources& resources, PlotLayout& layout, const GraphTitles& titles, int angleUnit) {
    int characterHeight = layout.width / 36;
    LOGFONTA rotated = plotFontRecord(characterHeight, true);
    resources.selectFont(CreateFontIndirectA(&rotated));
    readFontMetrics(hdc, layout.titleHeight, layout.titleCharWidth);
    long long hT = layout.titleHeight;
    long long wT = layout.titleCharWidth;
    long long width = layout.width;
    long long height = layout.height;
    long long m = layout.margin;

    // Reading upward, centred on the middle row.
    drawText(hdc, hT / 2, height / 2 + titleWidth(hdc, titles.yAxisTitle, wT) / 2, titles.yAxisTitle);

    LOGFONTA upright = plotFontRecord(characterHeight, false);
    resources.selectFont(CreateFontIndirectA(&upright));
    drawText(hdc, width / 2 - titleWidth(hdc, titles.xAxisTitle, wT) / 2, (height - m) + (15 * hT) / 10,
             titles.xAxisTitle);
    drawText(hdc, width / 2 - titleWidth(hdc, titles.mainTitle, wT) / 2, hT / 2, titles.mainTitle);
    drawText(hdc, width - 7 * wT, height - hT, angleUnit == 1 ? "Degrees" : "Radians");
}

void drawTimeStamp(HDC hdc, const PlotLayout& layout, const char* timeStamp) {
    drawText(hdc, layout.labelCharWidth, static_cast<long long>(layout.height) - layout.labelHeight, timeStamp);
}

std::string withEqualsAsCommas(const std::string& text) {
    std::string result;
    result.reserve(text.size() + 16);
    std::size_t itemStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool cut = c == '@' || (c == '=' && equalsSignEndsItem(text, itemStart, i));
        if (cut) itemStart = i + 1;
        if (c == '=' && cut) result += ", ";
        else result += c;
    }
    return result;
}

namespace {
// The line piece by piece where one text would stand: item j (the text up to the next "=" or
// "@") in curve colour j, the separators between them in the text colour. Where a line feed
// ends an item, what follows it is the name of the next one and takes that one's colour. Each
// piece starts where the ones before it end, as measured.
long long drawPiece(HDC hdc, long long x, long long y, std::string_view piece, COLORREF colour, bool coloured) {
    if (piece.empty()) return x;
    TextColour inColour(hdc, colour, coloured);
    drawText(hdc, x, y, std::string(piece));
    SIZE size{0, 0};
    GetTextExtentPoint32A(hdc, piece.data(), clampToInt(static_cast<long long>(piece.size())), &size);
    return x + size.cx;
}

void drawItemsInColour(HDC hdc, long long x, long long y, std::string_view text, bool lineFeedsEndItems) {
    int item = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("=@", start);
        while (end != std::string_view::npos && text[end] == '=' && !equalsSignEndsItem(text, start, end))
            end = text.find_first_of("=@", end + 1);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        size_t lineFeed = lineFeedsEndItems ? piece.find('\n') : std::string_view::npos;
        if (lineFeed == std::string_view::npos || end == text.size()) {
            x = drawPiece(hdc, x, y, piece, curveColour(item), true);
        } else {
            x = drawPiece(hdc, x, y, piece.substr(0, lineFeed), curveColour(item), true);
            x = drawPiece(hdc, x, y, piece.substr(lineFeed), curveColour(item + 1), true);
        }
        if (end < text.size()) x = drawPiece(hdc, x, y, text[end] == '=' ? ", " : "@", 0, false);
        ++item;
        start = end + 1;
    }
}
}  // namespace

void functionTextLine(HDC hdc, const PlotLayout& layout, const std::string& extractedText, TextLineColours colours,
                      bool cut) {
    long long wL = layout.labelCharWidth;
    const long long room = wL > 0 ? layout.width / wL - 2 : 0;
    if (cut && static_cast<long long>(withEqualsAsCommas(extractedText).size()) > room) {
        // Its first characters: the extracted text up to where its line form would pass the
        // room less the "...", each "=" counting as the two characters of ", ".
        std::string kept;
        long long length = 0;
        for (char c : extractedText) {
            length += c == '=' ? 2 : 1;
            if (length > room - legendCutMarkLength) break;
            kept += c;
        }
        kept += legendCutMark;
        functionTextLine(hdc, layout, kept, colours, false);
        return;
    }
    std::string line = withEqualsAsCommas(extractedText);
    long long x = layout.width / 2 - (wL * static_cast<long long>(line.size())) / 2;
    long long y = 2LL * layout.labelHeight;
    if (colours == TextLineColours::None) drawText(hdc, x, y, line);
    else drawItemsInColour(hdc, x, y, extractedText, colours == TextLineColours::ItemsEndingAtLineFeeds);
}

std::string comparisonCaptionText(const std::string& extractedComparison, int maxColumns) {
    std::string caption = "CE's " + withEqualsAsCommas(extractedComparison);
    if (maxColumns < 0 || static_cast<long long>(caption.size()) <= maxColumns) return caption;
    // Cut after the last whole item (they are joined by ", ") that leaves room for the "...".
    size_t end = 5;  // "CE's "
    for (size_t comma = caption.find(", ", 5); comma != std::string::npos; comma = caption.find(", ", comma + 2)) {
        if (static_cast<long long>(comma + 2 + legendCutMarkLength) > maxColumns) break;
        end = comma + 2;
    }
    return caption.substr(0, end) + legendCutMark;
}

void comparisonCaption(HDC hdc, const PlotLayout& layout, const std::string& extractedComparison, int maxColumns) {
    const std::string caption = comparisonCaptionText(extractedComparison, maxColumns);
    long long wL = layout.labelCharWidth;
    drawText(hdc, static_cast<long long>(layout.width) - layout.margin - wL * static_cast<long long>(caption.size()),
             static_cast<long long>(layout.margin) - layout.labelHeight, caption);
}

void comparisonCaption(HDC hdc, const PlotLayout& layout, const std::string& extractedComparison) {
    std::string caption = "CE's " + withEqualsAsCommas(extractedComparison);
    long long wL = layout.labelCharWidth;
    drawText(hdc, static_cast<long long>(layout.width) - layout.margin - wL * static_cast<long long>(caption.size()),
             static_cast<long long>(layout.margin) - layout.labelHeight, caption);
}
