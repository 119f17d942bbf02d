// The sliders' ranges: their starts around a value, the values of positions (rounded to the
// step, so 0.1 steps never read 0.30000000000000004), the refusal of fields that make no range,
// and their lines in the preferences file, which the view options' writer keeps and the view
// options' reader skips.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "document/slider_ranges.h"
#include "document/view_preferences.h"
#include "tests/support/temp_home.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SliderRanges, StartAroundTheValue) {
    struct Case {
        double value;
        SliderRange range;
        const char* shows;
    } cases[] = {
        {0, {-10, 10, 0.1}, "0 gives -10 to 10"},
        {3, {0, 6, 0.03}, "a positive value: 0 to twice it"},
        {-2.5, {-5, 0, 0.025}, "a negative value: twice it to 0"},
        {1e308, {-10, 10, 0.1}, "twice the value is no number"},
        {5e-324, {-10, 10, 0.1}, "a range too small for 200 steps"},
    };
    for (const Case& c : cases) {
        const SliderRange range = defaultSliderRange(c.value);
        EXPECT_EQ(range.from, c.range.from) << c.shows;
        EXPECT_EQ(range.to, c.range.to) << c.shows;
        EXPECT_DOUBLE_EQ(range.step, c.range.step) << c.shows;
        EXPECT_EQ(sliderPositionCount(range), defaultSliderSteps + 1) << c.shows;
    }
}

TEST(SliderRanges, PositionsGiveTheShortValueOfTheStep) {
    const SliderRange tenths{-10, 10, 0.1};
    struct Case {
        int position;
        const char* text;
    } cases[] = {{0, "-10"}, {100, "0"}, {101, "0.1"}, {103, "0.3"}, {137, "3.7"}, {199, "9.9"}, {200, "10"}};
    for (const Case& c : cases) EXPECT_EQ(sliderValueText(sliderValue(tenths, c.position)), c.text) << c.position;
    // A step that does not divide the range: the last position is the last whole step.
    const SliderRange uneven{0, 1, 0.3};
    EXPECT_EQ(sliderPositionCount(uneven), 4);
    EXPECT_EQ(sliderValueText(sliderValue(uneven, 3)), "0.9");
    // Positions of values: nearest, inside the range.
    EXPECT_EQ(sliderPosition(tenths, 2.54), 125);
    EXPECT_EQ(sliderPosition(tenths, -99), 0);
    EXPECT_EQ(sliderPosition(tenths, 1e300), 200);
    EXPECT_EQ(sliderPosition(tenths, std::nan("")), 0);
    // Big and tiny numbers keep their digits; whole numbers are written whole.
    EXPECT_EQ(sliderValueText(1e-7), "1E-07");
    EXPECT_EQ(sliderValueText(123456789012), "123456789012");
    EXPECT_EQ(sliderValueText(0.1 + 0.2), "0.30000000000000004") << "a value not on a step keeps its digits";
}

TEST(SliderRanges, FieldsThatMakeNoRangeAreNamed) {
    struct Case {
        const char *from, *to, *step;
        const char* says;
    } cases[] = {
        {"-1", "1", "0.5", ""},
        {" +2 ", "4", "1E-2", ""},
        {"", "1", "0.1", "From is not a number."},
        {"1", "2x", "0.1", "To is not a number."},
        {"1", "2", "nan", "Step is not a number."},
        {"1", "2", "inf", "Step is not a number."},
        {"2", "2", "0.1", "From must be less than To."},
        {"0", "1", "-0.1", "Step must be more than 0."},
        {"0", "1", "1e-7", "Too many steps: make Step larger."},
    };
    for (const Case& c : cases) {
        SliderRange range{7, 8, 0.5};
        EXPECT_EQ(readSliderRange(c.from, c.to, c.step, range), c.says) << c.from << " " << c.to << " " << c.step;
        if (c.says[0] != '\0') {
            EXPECT_EQ(range, (SliderRange{7, 8, 0.5})) << "a refused range changes nothing";
        }
    }
}

// Under a decimal-comma locale the values are still written and read with a point.
TEST(SliderRanges, NumbersNeverDependOnTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
    EXPECT_EQ(sliderValueText(0.5), "0.5");
    EXPECT_EQ(sliderValueText(sliderValue(SliderRange{-10, 10, 0.1}, 103)), "0.3");
    SliderRanges ranges;
    ranges.ranges[1] = SliderRange{-1.5, 2.5, 0.25};
    ranges.kept[1] = true;
    EXPECT_EQ(sliderRangesText(ranges), "slider-k2=-1.5,2.5,0.25\n");
    EXPECT_EQ(parseSliderRanges("slider-k2=-1.5,2.5,0.25\n"), ranges);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(SliderRanges, ShareThePreferencesFileWithTheViewOptions) {
    TempHome home;
    unsetenv("XDG_CONFIG_HOME");
    ViewOptions view;
    view.curveColours = true;
    ASSERT_TRUE(writeViewPreferences(view));
    SliderRanges ranges;
    ranges.ranges[3] = SliderRange{0, 1, 0.01};
    ranges.kept[3] = true;
    ASSERT_TRUE(writeSliderRanges(ranges));
    const std::string path = viewPreferencesPath();
    EXPECT_EQ(fileText(path), viewPreferencesText(view) + "slider-k4=0,1,0.01\n");
    EXPECT_EQ(readViewPreferences(), view) << "the view options' reader skips the slider lines";

    view.lightGrid = true;
    ASSERT_TRUE(writeViewPreferences(view));
    EXPECT_EQ(readSliderRanges(), ranges) << "a change of the view options keeps the ranges";
    EXPECT_EQ(readViewPreferences(), view);

    // A damaged slider line is skipped; the others stand.
    std::ofstream(path) << viewPreferencesText(view) << "slider-k2=1,0,0.1\nslider-k3=a,b\nslider-k=-2,2,0.5\n";
    const SliderRanges read = readSliderRanges();
    EXPECT_FALSE(read.kept[1]);
    EXPECT_FALSE(read.kept[2]);
    ASSERT_TRUE(read.kept[0]);
    EXPECT_EQ(read.ranges[0], (SliderRange{-2, 2, 0.5}));
    EXPECT_EQ(readViewPreferences(), view);
}

}  // namespace
