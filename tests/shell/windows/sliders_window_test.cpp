// The Parameter Sliders window: a slider writes its value into the main window's field as an
// edit would and has the graph drawn anew; its range starts at the value's magnitude and is
// kept in the preferences file; Play walks a slider from From to To (and back with Bounce)
// drawing every frame in full, until Stop or Escape; a drag faster than the drawing gives up
// the running drawing instead of queueing redraws.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "document/slider_ranges.h"
#include "shell/graph/sliders_window.h"
#include "shell_fixture.h"
#include "tests/support/long_drawing.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

bool showsProgress(HWND graph) {
    for (const OVERLAYITEM& item : overlayItems(graph))
        if (item.kind == OVERLAY_PROGRESS_BOX && std::string(item.text).find("Esc to stop") != std::string::npos)
            return true;
    return false;
}

bool showsStoppedNote(HWND graph) {
    for (const OVERLAYITEM& item : overlayItems(graph))
        if (item.kind == OVERLAY_PROGRESS_BOX && std::string(item.text).find("Drawing stopped") != std::string::npos)
            return true;
    return false;
}

class Sliders : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old, hadConfig = true;
        setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        poll.reset();
        if (IsWindow(slidersWindowHandle())) DestroyWindow(slidersWindowHandle());
        MainWindowTest::TearDown();
        if (hadConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }

    HWND openSliders() {
        command(mainWindow, ID_PARAMETER_SLIDERS);
        return slidersWindowHandle();
    }
    void drag(SliderParameter parameter, std::vector<int> positions) {
        dragTrackbar(sliderHandle(parameter), positions.data(), static_cast<int>(positions.size()));
    }
    int position(SliderParameter parameter) {
        return static_cast<int>(SendMessageA(sliderHandle(parameter), TBM_GETPOS, 0, 0));
    }
    std::string field(SliderParameter parameter, SliderField which) { return textOf(sliderFieldHandle(parameter, which)); }
    std::string preferencesFile() {
        QFile file(config.filePath(QStringLiteral("quorvantigraph/view.conf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    // Runs step once, the first time the graph window shows a drawing's progress.
    void whenProgressShows(std::function<void(HWND)> step) {
        poll = std::make_unique<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, [this, step] {
            HWND graph = graphWindowHandle();
            if (graph == nullptr || !showsProgress(graph)) return;
            poll->stop();
            step(graph);
        });
        poll->start(20);
    }

    QTemporaryDir config;
    std::string oldConfig;
    bool hadConfig = false;
    std::unique_ptr<QTimer> poll;
};

TEST_F(Sliders, ASliderWritesItsFieldAsAnEditAndRedrawsTheGraph) {
    setField(SettingField::FunctionText, "Function=k2*x");
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    ASSERT_FALSE(plotEnabled());
    const QImage flat = clientImage(graph);
    ASSERT_NE(openSliders(), nullptr);
    timeSaved[0] = '\0';

    struct Case {
        int position;
        const char* text;  // what the k2 field then holds
    } cases[] = {{150, "5"}, {0, "-10"}, {137, "3.7"}, {101, "0.1"}, {200, "10"}};
    for (const Case& c : cases) {
        drag(SliderParameter::K2, {c.position});
        EXPECT_EQ(readSettingText(SettingField::K2), c.text) << "position " << c.position;
    }
    EXPECT_NE(timeSaved[0], '\0') << "a slider's change takes a time stamp, as typing does";
    EXPECT_TRUE(plotEnabled());
    // The graph window is drawn anew with the last value: the line y = 10x, not y = 0.
    EXPECT_NE(clientImage(graph), flat);
    drag(SliderParameter::K2, {100});
    EXPECT_EQ(readSettingText(SettingField::K2), "0");
    const QImage back = clientImage(graph);
    EXPECT_EQ(clientImage(plot()), back) << "back at 0 the graph is the one a new Plot draws";
}

TEST_F(Sliders, RangesStartAtTheValuesMagnitude) {
    struct Case {
        const char* value;
        const char *from, *to, *step;
        int position;  // where the thumb starts
    } cases[] = {
        {"0", "-10", "10", "0.1", 100},
        {"3", "0", "6", "0.03", 100},
        {"-2", "-4", "0", "0.02", 100},
        {"0.5", "0", "1", "0.005", 100},
    };
    for (const Case& c : cases) {
        setField(SettingField::K3, c.value);
        ASSERT_NE(openSliders(), nullptr);
        EXPECT_EQ(field(SliderParameter::K3, SliderField::From), c.from) << c.value;
        EXPECT_EQ(field(SliderParameter::K3, SliderField::To), c.to) << c.value;
        EXPECT_EQ(field(SliderParameter::K3, SliderField::Step), c.step) << c.value;
        EXPECT_EQ(position(SliderParameter::K3), c.position) << c.value;
        EXPECT_EQ(readSettingText(SettingField::K3), c.value) << "opening the window changes no field";
        DestroyWindow(slidersWindowHandle());
    }
}

TEST_F(Sliders, ARangeTypedIsKeptInThePreferencesAndABadOneIsSaidAndIgnored) {
    ASSERT_NE(openSliders(), nullptr);
    SetWindowTextA(sliderFieldHandle(SliderParameter::K4, SliderField::From), "1");
    SetWindowTextA(sliderFieldHandle(SliderParameter::K4, SliderField::Step), "0.5");
    // From 1 to 10 in steps of 0.5: 19 positions; the thumb stays at the field's value, 0.
    EXPECT_EQ(SendMessageA(sliderHandle(SliderParameter::K4), TBM_GETRANGEMAX, 0, 0), 18);
    drag(SliderParameter::K4, {3});
    EXPECT_EQ(readSettingText(SettingField::K4), "2.5");
    EXPECT_NE(preferencesFile().find("slider-k4=1,10,0.5\n"), std::string::npos) << preferencesFile();

    struct Bad {
        SliderField field;
        const char* text;
        const char* says;
    } bad[] = {
        {SliderField::From, "ten", "k4: From is not a number."},
        {SliderField::To, "0", "k4: From must be less than To."},
        {SliderField::Step, "0", "k4: Step must be more than 0."},
        {SliderField::Step, "1e-9", "k4: Too many steps: make Step larger."},
    };
    for (const Bad& b : bad) {
        const std::string before = textOf(sliderFieldHandle(SliderParameter::K4, b.field));
        SetWindowTextA(sliderFieldHandle(SliderParameter::K4, b.field), b.text);
        EXPECT_EQ(textOf(sliderStatusLabel()), b.says);
        EXPECT_EQ(SendMessageA(sliderHandle(SliderParameter::K4), TBM_GETRANGEMAX, 0, 0), 18) << b.text;
        SetWindowTextA(sliderFieldHandle(SliderParameter::K4, b.field), before.c_str());
        EXPECT_EQ(textOf(sliderStatusLabel()), "");
    }
    EXPECT_NE(preferencesFile().find("slider-k4=1,10,0.5\n"), std::string::npos);

    // Closed and opened again, the window keeps the range and the value stays in its field.
    DestroyWindow(slidersWindowHandle());
    EXPECT_EQ(readSettingText(SettingField::K4), "2.5");
    ASSERT_NE(openSliders(), nullptr);
    EXPECT_EQ(field(SliderParameter::K4, SliderField::From), "1");
    EXPECT_EQ(field(SliderParameter::K4, SliderField::Step), "0.5");
    EXPECT_EQ(position(SliderParameter::K4), 3);
}

TEST_F(Sliders, KHasASliderOnlyWhileTheSweepDrawsOneCurve) {
    setField(SettingField::ParmSteps, "5");
    ASSERT_NE(openSliders(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(sliderHandle(SliderParameter::K)));
    EXPECT_TRUE(IsWindowEnabled(sliderHandle(SliderParameter::K2)));
    DestroyWindow(slidersWindowHandle());

    setField(SettingField::ParmSteps, "1");
    ASSERT_NE(openSliders(), nullptr);
    ASSERT_TRUE(IsWindowEnabled(sliderHandle(SliderParameter::K)));
    drag(SliderParameter::K, {20, 40});
    EXPECT_EQ(readSettingText(SettingField::ParmMin), "-6") << "k is the sweep's start";
    // The open window follows the sweep typed in the main window.
    typeIntoControl(settingControl(SettingField::ParmSteps), "0");  // "10"
    EXPECT_FALSE(IsWindowEnabled(sliderHandle(SliderParameter::K)));
    SetWindowTextA(settingControl(SettingField::ParmSteps), "0");
    EXPECT_TRUE(IsWindowEnabled(sliderHandle(SliderParameter::K)));
}

TEST_F(Sliders, AThumbFollowsItsFieldWhenTheValueIsTypedOrOpened) {
    ASSERT_NE(openSliders(), nullptr);
    struct Case {
        const char* typed;
        int position;  // in -10 to 10 by 0.1
    } cases[] = {{"2.5", 125}, {"-10", 0}, {"99", 200}, {"not a number", 100}};
    for (const Case& c : cases) {
        setField(SettingField::K3, c.typed);
        EXPECT_EQ(position(SliderParameter::K3), c.position) << c.typed;
        EXPECT_EQ(readSettingText(SettingField::K3), c.typed) << "the field keeps what was typed";
    }
}

TEST_F(Sliders, CtrlKOpensThemFromTheMainWindowAndTheGraphsViewMenuHasThem) {
    pressKeyWith(settingControl(SettingField::MainTitle), 'K', MK_CONTROL);
    pump();
    ASSERT_NE(slidersWindowHandle(), nullptr);
    DestroyWindow(slidersWindowHandle());
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    pressKeyWith(graph, 'K', MK_CONTROL);
    pump();
    EXPECT_NE(slidersWindowHandle(), nullptr);
    DestroyWindow(slidersWindowHandle());
    choosePopupMenuItemWhenShown(ID_PARAMETER_SLIDERS);
    clickMouse(graph, 200, 200, MK_RBUTTON);
    pump();
    EXPECT_NE(lastPopupMenuOutline().find("Parameter Sliders...\tCtrl+K"), std::string::npos) << lastPopupMenuOutline();
    EXPECT_NE(slidersWindowHandle(), nullptr);
}

TEST_F(Sliders, PlayWalksFromToToAndStopsThereEachFrameDrawnInFull) {
    setField(SettingField::FunctionText, "Function=k2*x");
    HWND graph = plot();
    ASSERT_NE(openSliders(), nullptr);
    SetWindowTextA(sliderFieldHandle(SliderParameter::K2, SliderField::From), "0");
    SetWindowTextA(sliderFieldHandle(SliderParameter::K2, SliderField::To), "2");
    SetWindowTextA(sliderFieldHandle(SliderParameter::K2, SliderField::Step), "0.5");
    SetWindowTextA(sliderRateField(), "60");
    clickButton(sliderPlayButton(SliderParameter::K2));
    EXPECT_TRUE(sliderAnimationRunning());
    EXPECT_EQ(readSettingText(SettingField::K2), "0") << "Play starts at From";
    EXPECT_EQ(textOf(sliderPlayButton(SliderParameter::K2)), "Stop");
    for (int i = 0; i < 100 && sliderAnimationRunning(); ++i) pump(10);
    EXPECT_FALSE(sliderAnimationRunning()) << "without Bounce it ends at To";
    EXPECT_EQ(readSettingText(SettingField::K2), "2");
    EXPECT_EQ(textOf(sliderPlayButton(SliderParameter::K2)), "Play");
    // The last frame is the graph of k2 = 2, as a new Plot draws it.
    const QImage frame = clientImage(graph);
    EXPECT_EQ(clientImage(plot()), frame);
}

TEST_F(Sliders, BounceGoesBackAndForthUntilStopOrEscape) {
    setField(SettingField::FunctionText, "Function=k3+x");
    plot();
    ASSERT_NE(openSliders(), nullptr);
    SetWindowTextA(sliderFieldHandle(SliderParameter::K3, SliderField::From), "0");
    SetWindowTextA(sliderFieldHandle(SliderParameter::K3, SliderField::To), "1");
    SetWindowTextA(sliderFieldHandle(SliderParameter::K3, SliderField::Step), "0.5");
    SetWindowTextA(sliderRateField(), "60");
    clickButton(sliderBounceButton());
    EXPECT_EQ(textOf(sliderBounceButton()), "Bounce On");
    clickButton(sliderPlayButton(SliderParameter::K3));
    std::set<std::string> seen;
    std::vector<std::string> order;
    for (int i = 0; i < 60; ++i) {
        pump(5);
        const std::string value = readSettingText(SettingField::K3);
        if (order.empty() || order.back() != value) order.push_back(value);
    }
    EXPECT_TRUE(sliderAnimationRunning()) << "Bounce does not end by itself";
    // A rate typed while it plays takes effect at once; one that is no rate is said and left.
    SetWindowTextA(sliderRateField(), "0");
    EXPECT_EQ(textOf(sliderStatusLabel()), "Rate must be a whole number from 1 to 60.");
    EXPECT_TRUE(sliderAnimationRunning());
    SetWindowTextA(sliderRateField(), "60");
    EXPECT_EQ(textOf(sliderStatusLabel()), "");
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
              (std::vector<std::string>{"0", "0.5", "1", "0.5", "0"}));
    clickButton(sliderPlayButton(SliderParameter::K3));
    EXPECT_FALSE(sliderAnimationRunning()) << "Stop";
    const std::string stoppedAt = readSettingText(SettingField::K3);
    pump(100);
    EXPECT_EQ(readSettingText(SettingField::K3), stoppedAt) << "stopped, the value stays where it was";

    clickButton(sliderPlayButton(SliderParameter::K3));
    ASSERT_TRUE(sliderAnimationRunning());
    pressKeyWith(sliderFieldHandle(SliderParameter::K3, SliderField::To), VK_ESCAPE, 0);
    EXPECT_FALSE(sliderAnimationRunning()) << "Escape in the sliders window";
    clickButton(sliderPlayButton(SliderParameter::K3));
    pressKey(graphWindowHandle(), VK_ESCAPE);
    EXPECT_FALSE(sliderAnimationRunning()) << "Escape in the graph window";
    SetWindowTextA(sliderRateField(), "61");
    clickButton(sliderPlayButton(SliderParameter::K3));
    EXPECT_FALSE(sliderAnimationRunning());
    EXPECT_EQ(textOf(sliderStatusLabel()), "Rate must be a whole number from 1 to 60.");
}

// A drawing of minutes: the slider moved five times while it runs gives it up at once, and only
// one new drawing follows, for the last value; stopped, no other drawing is waiting.
TEST_F(Sliders, ADragFasterThanTheDrawingNeverQueuesRedraws) {
    std::string text = longFunctionText();
    text.replace(text.find("=k"), 2, "=k2");
    setField(SettingField::FunctionText, text.c_str());
    setField(SettingField::ParmMax, "1");
    setField(SettingField::ParmSteps, std::to_string(longDrawingSweepSteps).c_str());
    ASSERT_NE(openSliders(), nullptr);
    int moves = 0;
    whenProgressShows([&](HWND) {
        // Keys on the slider, as the user presses them: they reach it while the graph draws.
        SetFocus(sliderHandle(SliderParameter::K2));
        for (int i = 0; i < 5; ++i, ++moves) pressKey(slidersWindowHandle(), VK_RIGHT);
    });
    HWND graph = plot();  // returns once the first drawing has given way
    ASSERT_EQ(moves, 5);
    EXPECT_EQ(readSettingText(SettingField::K2), "0.5");
    EXPECT_FALSE(showsStoppedNote(graph)) << "a drawing that gave way says nothing";
    // The one redraw for the newest value starts; Escape stops it, and nothing follows.
    bool secondSeen = false;
    whenProgressShows([&](HWND window) {
        secondSeen = true;
        pressKey(window, VK_ESCAPE);
    });
    for (int i = 0; i < 100 && !secondSeen; ++i) pump(20);
    ASSERT_TRUE(secondSeen) << "the graph was drawn again for the new value";
    pump(300);
    EXPECT_TRUE(showsStoppedNote(graph));
    EXPECT_FALSE(showsProgress(graph)) << "no third drawing was waiting";
}

}  // namespace
}  // namespace shelltest
