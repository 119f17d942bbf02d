// The ranges of the parameter sliders: for k, k2, k3 and k4 a From, To and Step, the user's
// own like the view options and kept in the same preferences file, one line a parameter:
//   slider-k2=-10,10,0.1
// A parameter without a line starts at its value's magnitude (see defaultSliderRange).
#pragma once

#include <array>
#include <string>
#include <string_view>

enum class SliderParameter { K, K2, K3, K4 };
inline constexpr int sliderParameterCount = 4;

// A slider's positions are From + i * Step for i = 0 to positionCount - 1; the last one is To
// (or the last step short of it when Step does not divide the range).
struct SliderRange {
    double from = -10;
    double to = 10;
    double step = 0.1;
    bool operator==(const SliderRange&) const = default;
};

struct SliderRanges {
    std::array<SliderRange, sliderParameterCount> ranges{};
    std::array<bool, sliderParameterCount> kept{};  // a line in the preferences file
    bool operator==(const SliderRanges&) const = default;
};

// A slider's positions are bounded, so that one drag spans the range and a position is an int.
inline constexpr int maximumSliderPositions = 1000000;
inline constexpr int defaultSliderSteps = 200;

// The name the main window and the preferences give it: "k", "k2", "k3", "k4".
const char* sliderParameterName(SliderParameter parameter);

// Around a value, in 200 steps: -10 to 10 for 0, 0 to 2v for a positive v, 2v to 0 for a
// negative one (and -10 to 10 where 2v would not be a finite number).
SliderRange defaultSliderRange(double value);

// Why the three texts make no range ("" when they do): each must be a whole number, From below
// To, Step above 0 and no more than maximumSliderPositions positions between them.
std::string readSliderRange(const char* from, const char* to, const char* step, SliderRange& range);

int sliderPositionCount(const SliderRange& range);
// The value at a position, rounded to the step's last digit so that 0.1 steps read 0.3, never
// 0.30000000000000004.
double sliderValue(const SliderRange& range, int position);
// The position nearest to a value, inside the range.
int sliderPosition(const SliderRange& range, double value);
// A value as the main window's field takes it: the shortest "%G"-style text, up to 15
// significant digits, that reads back as the same double.
std::string sliderValueText(double value);

// The lines of the kept ranges for the preferences file ("" when none is kept).
std::string sliderRangesText(const SliderRanges& ranges);
// The slider lines of a preferences file's text; other lines are left to their readers, and a
// slider line that is damaged is skipped.
SliderRanges parseSliderRanges(std::string_view text);

// The ranges kept in the preferences file (none when it is missing or cannot be read).
SliderRanges readSliderRanges();
// Writes the ranges into the preferences file, keeping the view options it holds. False when
// it could not be written; nothing is shown.
bool writeSliderRanges(const SliderRanges& ranges);
