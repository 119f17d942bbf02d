#include "document/slider_ranges.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "document/file_reading.h"
#include "document/view_preferences.h"

namespace {

constexpr const char* names[sliderParameterCount] = {"k", "k2", "k3", "k4"};
constexpr char keyPrefix[] = "slider-";
constexpr size_t preferencesSizeLimit = 4096;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The whole text as a finite double; a leading "+" is taken as a person types it.
bool wholeNumber(std::string_view text, double& value) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// The shortest of %.1G ... %.15G that reads back as the value (always in the "C" form).
std::string shortest(double value) {
    char text[40];
    // Whole numbers of up to 15 digits keep every digit: 10, not 1E+01.
    const double magnitude = std::fabs(value);
    const int wholeDigits = magnitude >= 1 && magnitude < 1e15 ? static_cast<int>(std::log10(magnitude)) + 1 : 1;
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*G", std::max(digits, wholeDigits), value);
        // The decimal point is the locale's in snprintf: the point is what the fields read.
        for (char* c = text; *c; ++c)
            if (*c == ',') *c = '.';
        double back = 0;
        if (wholeNumber(text, back) && back == value) break;
    }
    return text;
}

}  // namespace

const char* sliderParameterName(SliderParameter parameter) { return names[static_cast<int>(parameter)]; }

SliderRange defaultSliderRange(double value) {
    SliderRange range;
    if (value != 0 && std::isfinite(value) && std::isfinite(2 * value)) {
        range.from = value > 0 ? 0 : 2 * value;
        range.to = value > 0 ? 2 * value : 0;
    }
    range.step = (range.to - range.from) / defaultSliderSteps;
    if (!(range.step > 0)) range = SliderRange{};  // a value so small that its range has no steps
    return range;
}

std::string readSliderRange(const char* from, const char* to, const char* step, SliderRange& range) {
    SliderRange read;
    if (!wholeNumber(from ? from : "", read.from)) return "From is not a number.";
    if (!wholeNumber(to ? to : "", read.to)) return "To is not a number.";
    if (!wholeNumber(step ? step : "", read.step)) return "Step is not a number.";
    if (!(read.from < read.to)) return "From must be less than To.";
    if (!(read.step > 0)) return "Step must be more than 0.";
    const double steps = (read.to - read.from) / read.step;
    if (!std::isfinite(steps) || steps >= maximumSliderPositions) return "Too many steps: make Step larger.";
    range = read;
    return "";
}

int sliderPositionCount(const SliderRange& range) {
    const double steps = std::floor((range.to - range.from) / range.step * (1 + 1e-12));
    if (!(steps >= 0)) return 1;
    return static_cast<int>(std::min<double>(steps, maximumSliderPositions - 1)) + 1;
}

double sliderValue(const SliderRange& range, int position) {
    const double value = range.from + position * range.step;
    // The sum carries noise in its last digits (-10 + 101 * 0.1 is 0.10000000000000142): the
    // value is the shortest decimal within a billionth of a step of it, 0 included.
    const double tolerance = range.step * 1e-9;
    if (std::fabs(value) <= tolerance) return 0;
    if (std::fabs(value - range.to) <= tolerance) return range.to;
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        for (char* c = text; *c; ++c)
            if (*c == ',') *c = '.';
        double rounded = value;
        std::from_chars(text, text + std::strlen(text), rounded);
        if (std::fabs(rounded - value) <= tolerance) return rounded;
    }
    return value;
}

int sliderPosition(const SliderRange& range, double value) {
    if (!std::isfinite(value)) return 0;
    const double at = std::round((value - range.from) / range.step);
    if (!(at > 0)) return 0;
    return static_cast<int>(std::min<double>(at, sliderPositionCount(range) - 1));
}

std::string sliderValueText(double value) { return shortest(value); }

std::string sliderRangesText(const SliderRanges& ranges) {
    std::string text;
    for (int i = 0; i < sliderParameterCount; ++i) {
        if (!ranges.kept[i]) continue;
        const SliderRange& range = ranges.ranges[i];
        text += std::string(keyPrefix) + names[i] + "=" + shortest(range.from) + "," + shortest(range.to) + "," +
                shortest(range.step) + "\n";
    }
    return text;
}

SliderRanges parseSliderRanges(std::string_view text) {
    SliderRanges ranges;
    if (text.size() > preferencesSizeLimit || text.find('\0') != std::string_view::npos) return ranges;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        size_t equals = line.find('=');
        if (line.substr(0, std::strlen(keyPrefix)) != keyPrefix || equals == std::string_view::npos) continue;
        std::string_view key = trimmed(line.substr(std::strlen(keyPrefix), equals - std::strlen(keyPrefix)));
        std::string value(trimmed(line.substr(equals + 1)));
        for (int i = 0; i < sliderParameterCount; ++i) {
            if (key != names[i]) continue;
            size_t first = value.find(','), second = first == std::string::npos ? first : value.find(',', first + 1);
            if (second == std::string::npos) break;
            SliderRange range;
            std::string from = value.substr(0, first), to = value.substr(first + 1, second - first - 1),
                        step = value.substr(second + 1);
            if (!readSliderRange(from.c_str(), to.c_str(), step.c_str(), range).empty()) break;
            ranges.ranges[i] = range;
            ranges.kept[i] = true;
        }
    }
    return ranges;
}

SliderRanges readSliderRanges() {
    std::string path = viewPreferencesPath();
    std::string text;
    if (path.empty() || readWholeFile(path.c_str(), preferencesSizeLimit, text) != FileReadOutcome::Read) return {};
    return parseSliderRanges(text);
}

bool writeSliderRanges(const SliderRanges& ranges) {
    return writePreferencesFile(readViewPreferences(), ranges);
}
