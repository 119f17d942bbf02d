#include "plot/legend.h"

#include <cstring>

#include "plot/number_format.h"

namespace {
// prefix followed by the "%G" text of value (as a label among values `spacing` apart, when
// that is not 0), and suffix.
int composeLegend(char* out, size_t size, const char* prefix, double value, const char* suffix,
                  long double spacing = 0) {
    size_t prefixLength = std::strlen(prefix);
    std::memcpy(out, prefix, prefixLength);
    int numberLength = formatLabel(value, spacing, out + prefixLength, size - prefixLength);
    size_t end = prefixLength + static_cast<size_t>(numberLength);
    size_t suffixLength = std::strlen(suffix);
    std::memcpy(out + end, suffix, suffixLength + 1);
    return static_cast<int>(end + suffixLength);
}
}  // namespace

void drawLegendText(HDC hdc, const PlotLayout& layout, LegendLine& legend, const char* text, int length) {
    if (legend.ended) return;
    if (legend.limit >= 0 && static_cast<long long>(legend.column) + length > legend.limit - legendCutRoom) {
        // "..." stands for this entry and every one after it, after the entry's own "; " so
        // that it does not read as part of the entry before. It goes in the default text
        // colour: it names no one curve.
        legend.ended = true;
        const bool separated = length >= 2 && text[0] == ';' && text[1] == ' ';
        const char* mark = separated ? "; ..." : legendCutMark;
        const int markLength = separated ? legendCutRoom : legendCutMarkLength;
        const COLORREF colour = SetTextColor(hdc, RGB(0, 0, 0));
        long long x = layout.margin + static_cast<long long>(layout.labelCharWidth) * legend.column;
        TextOutA(hdc, clampToInt(x), layout.margin - layout.labelHeight, mark, markLength);
        SetTextColor(hdc, colour);
        legend.column = clampToInt(static_cast<long long>(legend.column) + markLength);
        return;
    }
    long long x = layout.margin + static_cast<long long>(layout.labelCharWidth) * legend.column;
    TextOutA(hdc, clampToInt(x), layout.margin - layout.labelHeight, text, length);
    legend.column = clampToInt(static_cast<long long>(legend.column) + length);
}

void drawSweepLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, double k, long double spacing,
                     bool lastStep) {
    char text[numberTextSize + 16];
    int length = composeLegend(text, sizeof text, "k=", k, lastStep ? "" : ", ", spacing);
    drawLegendText(hdc, layout, legend, text, length);
}

void drawFixedParameterLegend(HDC hdc, const PlotLayout& layout, LegendLine& legend, const FixedParameters& fixed,
                              bool sweepLegendShown) {
    static constexpr const char* firstPrefixes[] = {"k2=", "k3=", "k4="};
    static constexpr const char* laterPrefixes[] = {"; k2=", "; k3=", "; k4="};
    const double values[] = {fixed.k2, fixed.k3, fixed.k4};
    char text[numberTextSize + 16];
    for (int j = 0; j < 3; ++j) {
        bool first = !sweepLegendShown && j == 0;
        int length = composeLegend(text, sizeof text, first ? firstPrefixes[j] : laterPrefixes[j], values[j], "");
        drawLegendText(hdc, layout, legend, text, length);
    }
}
