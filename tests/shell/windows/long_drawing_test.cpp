// A drawing of minutes in the graph window, driven through Qt events while it runs: past a
// quarter of a second it shows its progress, the program keeps answering (timers run, the main
// window repaints), what is typed into the main window's fields is kept, a button pressed there
// stops the drawing and runs after it (Plot starts the new drawing), the other windows' input
// and close boxes wait, Escape in any window stops the drawing where it is and the graph's
// close box closes it; a print of it is cancelled with nothing written. The drawing itself
// never touches the settings.
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "shell/graph/sliders_window.h"
#include "shell_fixture.h"
#include "tests/support/long_drawing.h"

namespace shelltest {
namespace {

using Clock = std::chrono::steady_clock;

bool showsItem(HWND window, UINT kind, const std::string& part) {
    for (const OVERLAYITEM& item : testing_hooks::overlayItems(window)) {
        if (item.kind == kind && std::string(item.text).find(part) != std::string::npos) return true;
    }
    return false;
}

class LongDrawing : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        setField(SettingField::FunctionText, longFunctionText().c_str());
        setField(SettingField::ParmMax, "1");
        setField(SettingField::ParmSteps, std::to_string(longDrawingSweepSteps).c_str());
        before = settingTexts();
    }

    // Runs `step` once the drawing under way has shown its progress (polled on a timer, so
    // only while the drawing lets the program answer).
    void whenProgressShows(std::function<void(HWND)> step) {
        poll = std::make_unique<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, [this, step] {
            HWND graph = graphWindowHandle();
            if (graph == nullptr || !showsItem(graph, OVERLAY_PROGRESS_BOX, "Esc to stop")) return;
            poll->stop();
            progressSeen = Clock::now();
            step(graph);
            stopAsked = Clock::now();
        });
        poll->start(20);
    }

    void TearDown() override {
        poll.reset();
        MainWindowTest::TearDown();
    }

    double secondsFromStopToEnd() const { return std::chrono::duration<double>(Clock::now() - stopAsked).count(); }

    std::vector<std::string> before;
    std::unique_ptr<QTimer> poll;
    Clock::time_point progressSeen{}, stopAsked{};
};

TEST_F(LongDrawing, EscapeStopsItAndTheWindowKeepsWhatWasDrawnWithANote) {
    const Clock::time_point start = Clock::now();
    bool mainRepainted = false;
    whenProgressShows([&](HWND graph) {
        // The main window paints while the drawing runs; its input goes nowhere.
        InvalidateRect(mainWindow, nullptr, TRUE);
        testing_hooks::processPendingEvents();
        mainRepainted = qtplatform::recordOf(mainWindow)->invalid.isEmpty();
        testing_hooks::typeIntoControl(settingControl(SettingField::MainTitle), "zz");
        testing_hooks::clickCloseBox(mainWindow);
        testing_hooks::pressKey(graph, VK_ESCAPE);
    });
    HWND graph = plot();
    const double stopSeconds = secondsFromStopToEnd();

    ASSERT_NE(progressSeen, Clock::time_point{}) << "the progress was never shown";
    EXPECT_GE(progressSeen - start, std::chrono::milliseconds(250));
    EXPECT_TRUE(mainRepainted);
    EXPECT_LT(stopSeconds, 2.0) << "the drawing takes minutes; stopped, it ends at its next checkpoint";
    ASSERT_TRUE(IsWindow(graph));
    EXPECT_TRUE(IsWindow(mainWindow)) << "its close box did nothing while the graph was drawn";
    EXPECT_TRUE(showsItem(graph, OVERLAY_PROGRESS_BOX, "Drawing stopped at "));
    EXPECT_FALSE(showsItem(graph, OVERLAY_PROGRESS_BOX, "Esc to stop"));
    std::vector<std::string> typed = before;
    typed[0] = "zz" + typed[0];  // the main title: the keys typed while the graph was drawn are kept
    EXPECT_EQ(settingTexts(), typed);
    EXPECT_EQ(errorReported, 0);
    // What was drawn stays: the frame and axes in blue and black.
    EXPECT_GT(countPixels(clientImage(graph), qRgb(0, 0, 255)), 100);

    // Plot draws it afresh, without the note; stopped again.
    whenProgressShows([](HWND window) { testing_hooks::pressKey(window, VK_ESCAPE); });
    DestroyWindow(graph);
    graph = plot();
    EXPECT_LT(secondsFromStopToEnd(), 2.0);
    EXPECT_TRUE(IsWindow(graph));
}

// Escape stops the drawing from whichever window it is pressed in: the main window's fields, or
// the sliders.
TEST_F(LongDrawing, EscapeInAnyWindowStopsIt) {
    command(mainWindow, ID_PARAMETER_SLIDERS);
    struct Case {
        const char* where;
        std::function<HWND()> control;
    } cases[] = {
        {"a field of the main window", [] { return settingControl(SettingField::K2); }},
        {"the main window's Plot button", [] { return plotButtonHandle(); }},
        {"the sliders window", [] { return sliderFieldHandle(SliderParameter::K3, SliderField::To); }},
    };
    for (const Case& c : cases) {
        whenProgressShows([&](HWND) {
            SetFocus(c.control());
            testing_hooks::pressKey(c.control(), VK_ESCAPE);
        });
        if (HWND old = graphWindowHandle()) DestroyWindow(old);
        HWND graph = plot();
        EXPECT_LT(secondsFromStopToEnd(), 2.0) << c.where;
        EXPECT_TRUE(showsItem(graph, OVERLAY_PROGRESS_BOX, "Drawing stopped at ")) << c.where;
    }
    EXPECT_EQ(settingTexts(), before);
}

// Plot pressed while the graph draws stops that drawing and starts the new one (whose settings
// are the ones typed meanwhile); File, Open pressed then waits until the drawing has ended.
TEST_F(LongDrawing, PlotDuringADrawingStopsItAndStartsTheNewOne) {
    whenProgressShows([&](HWND) {
        testing_hooks::typeIntoControl(settingControl(SettingField::FunctionText), "x+");
        testing_hooks::clickButton(plotButtonHandle());
    });
    HWND first = plot();
    EXPECT_LT(secondsFromStopToEnd(), 2.0);
    // The Plot waits for the old drawing to return, then replaces its window; the new
    // drawing is of minutes again, and Escape stops it.
    bool secondSeen = false;
    whenProgressShows([&](HWND graph) {
        secondSeen = graph != first;
        testing_hooks::pressKey(graph, VK_ESCAPE);
    });
    for (int i = 0; i < 200 && !secondSeen; ++i) pump(10);
    EXPECT_TRUE(secondSeen) << "a new graph window draws the new settings";
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(readSettingText(SettingField::FunctionText).rfind("x+Function=k", 0), 0u)
        << readSettingText(SettingField::FunctionText).substr(0, 20);
}

// Another button waits for the drawing to end without stopping it: the drawing runs on until
// Escape, and then the grid is switched on.
TEST_F(LongDrawing, AButtonOtherThanPlotWaitsForTheDrawing) {
    bool stillDrawing = false;
    whenProgressShows([&](HWND graph) {
        testing_hooks::clickButton(gridButtonHandle());
        EXPECT_EQ(gridLines, 0) << "not while the graph is drawn";
        testing_hooks::processPendingEvents();
        stillDrawing = showsItem(graph, OVERLAY_PROGRESS_BOX, "Esc to stop");
        testing_hooks::pressKey(graph, VK_ESCAPE);
    });
    HWND graph = plot();
    EXPECT_TRUE(stillDrawing) << "the button did not stop the drawing";
    EXPECT_TRUE(showsItem(graph, OVERLAY_PROGRESS_BOX, "Drawing stopped at "));
    pump(50);
    EXPECT_EQ(gridLines, 1) << "the button ran once the drawing had ended";
    EXPECT_EQ(graphWindowHandle(), graph) << "no new Plot";
}

TEST_F(LongDrawing, TheCloseBoxStopsItAndClosesTheWindow) {
    whenProgressShows([](HWND graph) { testing_hooks::clickCloseBox(graph); });
    HWND graph = plot();
    EXPECT_LT(secondsFromStopToEnd(), 2.0);
    EXPECT_FALSE(IsWindow(graph));
    EXPECT_EQ(graphWindowHandle(), nullptr);
    EXPECT_TRUE(plotEnabled()) << "closing the graph window enables Plot again";
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(settingTexts(), before);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
}

// Printed, the drawing shows its progress over the graph window; Escape there cancels the job:
// no page, and no PDF file at all.
TEST_F(LongDrawing, EscapeWhilePrintingCancelsTheJobAndWritesNothing) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString pdf = directory.filePath("long.pdf");
    testing_hooks::enablePrintDialogHook(true);
    testing_hooks::clearRecordedPrintDialogs();
    testing_hooks::PrintDialogAnswer answer;
    answer.pdfPath = pdf.toStdString();
    testing_hooks::scriptPrintDialog({answer});
    whenProgressShows([](HWND graph) { testing_hooks::pressKey(graph, VK_ESCAPE); });
    command(mainWindow, ID_FILE_PRINT);
    const double stopSeconds = secondsFromStopToEnd();
    testing_hooks::enablePrintDialogHook(false);

    ASSERT_NE(progressSeen, Clock::time_point{});
    EXPECT_LT(stopSeconds, 2.0);
    ASSERT_FALSE(testing_hooks::recordedPrintJobs().empty());
    EXPECT_FALSE(testing_hooks::recordedPrintJobs().back().finished);
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled print leaves no half page";
    EXPECT_TRUE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_NE(graphWindowHandle(), nullptr);
    EXPECT_EQ(settingTexts(), before);
}

}  // namespace
}  // namespace shelltest
