#include "plot/frame_decorations.h"

namespace {
void drawText(HDC hdc, long long x, long long y, const std::string& text) {
    if (text.empty()) return;
    TextOutA(hdc, clampToInt(x), clampToInt(y), text.c_str(), clampToInt(static_cast<long long>(text.size())));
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
    drawText(hdc, hT / 2, height / 2 + (static_cast<long long>(titles.yAxisTitle.size()) * wT) / 2, titles.yAxisTitle);

    LOGFONTA upright = plotFontRecord(characterHeight, false);
    resources.selectFont(CreateFontIndirectA(&upright));
    drawText(hdc, width / 2 - (static_cast<long long>(titles.xAxisTitle.size()) * wT) / 2, (height - m) + (15 * hT) / 10,
             titles.xAxisTitle);
    drawText(hdc, width / 2 - (static_cast<long long>(titles.mainTitle.size()) * wT) / 2, hT / 2, titles.mainTitle);
    drawText(hdc, width - 7 * wT, height - hT, angleUnit == 1 ? "Degrees" : "Radians");
}

void drawTimeStamp(HDC hdc, const PlotLayout& layout, const char* timeStamp) {
    drawText(hdc, layout.labelCharWidth, static_cast<long long>(layout.height) - layout.labelHeight, timeStamp);
}

std::string withEqualsAsCommas(const std::string& text) {
    std::string result;
    result.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '=') result += ", ";
        else result += c;
    }
    return result;
}

void functionTextLine(HDC hdc, const PlotLayout& layout, const std::string& extractedText) {
    std::string line = withEqualsAsCommas(extractedText);
    long long wL = layout.labelCharWidth;
    drawText(hdc, layout.width / 2 - (wL * static_cast<long long>(line.size())) / 2, 2LL * layout.labelHeight, line);
}

void comparisonCaption(HDC hdc, const PlotLayout& layout, const std::string& extractedComparison) {
    std::string caption = "CE's " + withEqualsAsCommas(extractedComparison);
    long long wL = layout.labelCharWidth;
    drawText(hdc, static_cast<long long>(layout.width) - layout.margin - wL * static_cast<long long>(caption.size()),
             static_cast<long long>(layout.margin) - layout.labelHeight, caption);
}
