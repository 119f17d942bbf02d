// The drawing watch: its flag stops the curve loops and the auto scale at the next checkpoint,
// what was drawn before stays, the settings are left as they were, and its count of samples is
// exact, so the progress reaches the end just as the drawing does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "document/graph_settings.h"
#include "expr/evaluator.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "plot/draw_graph.h"
#include "plot/drawing_watch.h"
#include "tests/support/long_drawing.h"
#include "tests/support/settings_window.h"

namespace {

// Stops once the drawing has taken samples samples (0: never), and notes what it saw.
struct StopAfter {
    long long samples = 0;
    int reports = 0;
    long long lastDone = -1;
    bool countOnlyGrew = true;

    static void report(DrawingWatch& watch) {
        auto& self = *static_cast<StopAfter*>(watch.context);
        ++self.reports;
        if (watch.samplesDone < self.lastDone) self.countOnlyGrew = false;
        self.lastDone = watch.samplesDone;
        if (self.samples > 0 && watch.samplesDone >= self.samples) watch.stopRequested = true;
    }
};

struct DrawingWatchTest : ::testing::Test {
    HWND window = nullptr;
    HDC dc = nullptr;

    void SetUp() override {
        window = createSettingsWindow();
        ASSERT_NE(window, nullptr);
        rangeWarningShown = 0;
        errorReported = 0;
    }
    void TearDown() override {
        if (dc != nullptr) {
            EXPECT_TRUE(testing_hooks::undeletedGdiObjects(dc).empty()) << "every pen and font is released";
            testing_hooks::deleteRecorderDC(dc);
        }
        setDefault();
        DestroyWindow(window);
    }
    void setDefault() { yAutoScale = 0; }

    void set(SettingField field, const std::string& text) { SetWindowTextA(settingControl(field), text.c_str()); }

    int draw(DrawingWatch* watch) {
        if (dc != nullptr) testing_hooks::deleteRecorderDC(dc);
        testing_hooks::RecorderSettings settings;
        settings.width = 1280;
        settings.height = 960;
        dc = testing_hooks::createRecorderDC(settings);
        if (watch == nullptr) return drawGraph(dc, 1280, 960, false);
        DrawingWatchScope scope(*watch);
        return drawGraph(dc, 1280, 960, false);
    }
    size_t polylines() { return testing_hooks::recordedGdiCallsNamed(dc, "Polyline").size(); }
};

TEST_F(DrawingWatchTest, AWatchThatNeverStopsChangesNoDrawingCallAndCountsEverySample) {
    struct Case {
        const char* shows;
        const char* function;
        const char* comparison;
        int autoScale;
        const char* sweepSteps;
        long long samples;
    } cases[] = {
        {"one function", "Function=x^2-10", "", 0, "0", 1000},
        {"a sweep with its auto scale", "Function=k*x", "", 1, "7", 7 * (1000 + 21)},
        {"two functions and a comparison", "=sin(x)=cos(x)", "Function=x", 0, "3", 3 * 3 * 1000},
        {"data with a comparison function", "1,2\n3,4", "Function=x", 0, "0", 1000},
        {"data only: no samples", "1,2\n3,4", "", 1, "0", 0},
    };
    for (const Case& c : cases) {
        set(SettingField::FunctionText, c.function);
        set(SettingField::ComparisonText, c.comparison);
        set(SettingField::ParmMax, "1");
        set(SettingField::ParmSteps, c.sweepSteps);
        yAutoScale = c.autoScale;
        EXPECT_EQ(draw(nullptr), drawingComplete) << c.shows;
        const std::vector<std::string> unwatched = testing_hooks::recordedGdiLines(dc);

        StopAfter never;
        DrawingWatch watch;
        watch.report = StopAfter::report;
        watch.context = &never;
        EXPECT_EQ(draw(&watch), drawingComplete) << c.shows;
        EXPECT_EQ(testing_hooks::recordedGdiLines(dc), unwatched) << c.shows;
        EXPECT_EQ(watch.samplesExpected, c.samples) << c.shows;
        EXPECT_EQ(watch.samplesDone, c.samples) << c.shows;
        EXPECT_EQ(watch.doneFraction(), c.samples > 0 ? 1.0 : 0.0) << c.shows;
        EXPECT_TRUE(never.countOnlyGrew) << c.shows;
    }
}

// Stopped in the middle of the 4th curve of a sweep: the three before it are drawn, the one being
// filled is not, and nothing after it (legend, comparison) is; the settings stay as they were.
TEST_F(DrawingWatchTest, TheFlagStopsTheCurvesAtTheNextCheckpointAndKeepsWhatWasDrawn) {
    set(SettingField::FunctionText, "Function=k*x");
    set(SettingField::ComparisonText, "Function=x");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, "10");
    const std::vector<std::string> before = settingTexts();

    StopAfter stop{3 * 1000 + 500};
    DrawingWatch watch;
    watch.report = StopAfter::report;
    watch.context = &stop;
    EXPECT_EQ(draw(&watch), drawingStopped);
    EXPECT_EQ(polylines(), 3u);
    EXPECT_LT(watch.samplesDone, 3 * 1000 + 500 + samplesPerCheckpoint);
    EXPECT_EQ(errorReported, 0);
    EXPECT_EQ(settingTexts(), before);

    // The next drawing, with no watch, draws all of it.
    EXPECT_EQ(draw(nullptr), drawingComplete);
    EXPECT_EQ(polylines(), 20u) << "ten of the function, ten of the comparison";
}

TEST_F(DrawingWatchTest, TheFlagStopsTheAutoScaleBeforeAnythingIsDrawn) {
    set(SettingField::FunctionText, "Function=k*x");
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, "1000");
    yAutoScale = 1;
    StopAfter stop{21 * 10};
    DrawingWatch watch;
    watch.report = StopAfter::report;
    watch.context = &stop;
    EXPECT_EQ(draw(&watch), drawingStopped);
    EXPECT_EQ(polylines(), 0u);
    EXPECT_EQ(watch.samplesDone, 21 * 10);
}

// A flag set before the drawing (by another thread, say) stops it at its first checkpoint.
TEST_F(DrawingWatchTest, AFlagSetBeforehandStopsAtTheFirstCheckpoint) {
    set(SettingField::FunctionText, "Function=x");
    DrawingWatch watch;
    watch.stopRequested = true;
    EXPECT_EQ(draw(&watch), drawingStopped);
    EXPECT_EQ(polylines(), 0u);
    EXPECT_EQ(watch.samplesDone, samplesPerCheckpoint);
}

// The hostile graph: a million samples of 32,000 terms, minutes of work. Stopped a fifth of a
// second in, the drawing returns at the next checkpoint, with the settings as they were.
TEST_F(DrawingWatchTest, AHugeSweepStopsPromptly) {
    set(SettingField::FunctionText, longFunctionText());
    set(SettingField::ParmMax, "1");
    set(SettingField::ParmSteps, std::to_string(longDrawingSweepSteps));
    const std::vector<std::string> before = settingTexts();
    struct Clock {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        static void report(DrawingWatch& watch) {
            auto& self = *static_cast<Clock*>(watch.context);
            if (std::chrono::steady_clock::now() - self.start > std::chrono::milliseconds(200)) watch.stopRequested = true;
        }
    } clock;
    DrawingWatch watch;
    watch.report = Clock::report;
    watch.context = &clock;
    EXPECT_EQ(draw(&watch), drawingStopped);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.start).count();
    EXPECT_LT(seconds, 10) << "the whole drawing takes minutes";
    EXPECT_LT(watch.doneFraction(), 0.5);
    EXPECT_EQ(watch.samplesExpected, 1000LL * longDrawingSweepSteps);
    EXPECT_EQ(settingTexts(), before);
    EXPECT_EQ(errorReported, 0);
}

}  // namespace
