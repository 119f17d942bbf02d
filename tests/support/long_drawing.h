// Texts that make a drawing take minutes, generated rather than kept as files: one function of
// 32,000 terms (64 KB, inside the input limit) drawn for each of 1000 sweep steps, a million
// samples of 32,000 terms each.
#pragma once

#include <string>
#include <vector>

#include "document/graph_settings.h"

inline constexpr int longDrawingTerms = 32000;
inline constexpr int longDrawingSweepSteps = 1000;

// "Function=k+x+x+...": terms terms in all.
inline std::string longFunctionText(int terms = longDrawingTerms) {
    std::string text = "Function=k";
    text.reserve(text.size() + 2 * static_cast<size_t>(terms));
    for (int i = 1; i < terms; ++i) text += "+x";
    return text;
}

// Every setting a long drawing must leave as it was: the texts of the fields and the switches.
inline std::vector<std::string> settingTexts() {
    constexpr SettingField allFields[] = {
        SettingField::MainTitle, SettingField::YAxisTitle, SettingField::YMin, SettingField::YMax,
        SettingField::YSteps, SettingField::XAxisTitle, SettingField::XMin, SettingField::XMax,
        SettingField::XSteps, SettingField::ParmMin, SettingField::ParmMax, SettingField::ParmSteps,
        SettingField::K2, SettingField::K3, SettingField::K4, SettingField::FunctionText,
        SettingField::ComparisonText};
    std::vector<std::string> texts;
    for (SettingField field : allFields) texts.push_back(readSettingText(field));
    texts.push_back(std::to_string(angleUnit) + std::to_string(gridLines) + std::to_string(yAutoScale));
    return texts;
}
