#include "plot/plot_settings.h"

#include <cstring>

#include "document/number_fields.h"
#include "expr/preprocess.h"

namespace {

// At most `limit` bytes of the field's text. A cut never splits a UTF-8 character: it backs off
// to the start of the one that does not fit.
std::string readCut(SettingField field, size_t limit) {
    std::string text = readSettingText(field);
    if (text.size() <= limit) return text;
    size_t length = limit;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    text.resize(length);
    return text;
}

double readDecimalField(SettingField field) { return readDecimal(readCut(field, numericFieldLimit).c_str()); }
int readCountField(SettingField field) { return readCount(readCut(field, numericFieldLimit).c_str()); }

}  // namespace

void readPlotSettings(PlotSettings& s) {
    s.yAxisTitle = readCut(SettingField::YAxisTitle, yAxisTitleLimit);
    s.xAxisTitle = readCut(SettingField::XAxisTitle, titleLimit);
    s.mainTitle = readCut(SettingField::MainTitle, titleLimit);
    s.xMin = readDecimalField(SettingField::XMin);
    s.xMax = readDecimalField(SettingField::XMax);
    s.yMin = readDecimalField(SettingField::YMin);
    s.yMax = readDecimalField(SettingField::YMax);
    s.xSteps = readCountField(SettingField::XSteps);
    if (s.xSteps == 0) s.xSteps = 1;
    s.ySteps = readCountField(SettingField::YSteps);
    if (s.ySteps == 0) s.ySteps = 1;
    s.functionText = readSettingText(SettingField::FunctionText);
    preprocessInput(s.functionText);
    int parmSteps = readCountField(SettingField::ParmSteps);
    s.sweepLegend = parmSteps != 0;
    s.sweep.steps = parmSteps <= 1 ? 1 : parmSteps > maximumSweepSteps ? maximumSweepSteps : parmSteps;
    s.sweep.minimum = readDecimalField(SettingField::ParmMin);
    s.sweep.maximum = readDecimalField(SettingField::ParmMax);
    s.fixed.k2 = readDecimalField(SettingField::K2);
    s.fixed.k3 = readDecimalField(SettingField::K3);
    s.fixed.k4 = readDecimalField(SettingField::K4);
    s.angleUnit = angleUnit;
    s.gridLines = gridLines;
    s.yAutoScale = yAutoScale;
    s.graphType = graphType;
    s.timeStamp.assign(timeSaved, strnlen(timeSaved, sizeof timeSaved));
    s.comparisonText = readSettingText(SettingField::ComparisonText);
}
