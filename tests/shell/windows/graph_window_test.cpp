// Plot, the graph window and the Plot button's states: replacement, evaluation errors, and the
// settings read afresh at every repaint.
#include "shell_fixture.h"

namespace shelltest {
namespace {

using GraphWindow = MainWindowTest;

constexpr QRgb blue = qRgb(0, 0, 255);

TEST_F(GraphWindow, PlotClearsTheFlagsOpensTheGraphAndDisablesPlot) {
    errorReported = 1;
    rangeWarningShown = 2;
    HWND graph = plot();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(IsWindow(graph));
    EXPECT_EQ(textOf(graph), "Graph Window-Quorvantigraph ");
    EXPECT_EQ(errorReported, 0);
    EXPECT_EQ(rangeWarningShown, 0);
    EXPECT_FALSE(plotEnabled());
    EXPECT_GT(countPixels(clientImage(graph), blue), 100) << "the default curve is drawn in blue";
}

TEST_F(GraphWindow, PlotReplacesTheOpenGraphWindow) {
    HWND first = plot();
    HWND second = plot();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_FALSE(plotEnabled()) << "disabled after the replaced window enabled it";
}

TEST_F(GraphWindow, ClosingTheGraphWindowEnablesPlot) {
    HWND graph = plot();
    command(mainWindow, ID_GRID);
    EXPECT_FALSE(plotEnabled()) << "a toggle changes no text";
    command(mainWindow, ID_GRAPH_LINEAR);
    EXPECT_FALSE(plotEnabled());
    SendMessageA(graph, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(graph));
    EXPECT_EQ(graphWindowHandle(), nullptr);
    EXPECT_TRUE(plotEnabled());
}

TEST_F(GraphWindow, DomainErrorClosesTheGraphWindowAndEnablesPlot) {
    setField(SettingField::FunctionText, "=sqrt(x)");
    for (int attempt = 0; attempt < 2; ++attempt) {  // the same input shows the same error again
        testing_hooks::clearRecordedMessageBoxes();
        command(mainWindow, ID_PLOT);
        HWND graph = graphWindowHandle();
        if (graph != nullptr) {
            UpdateWindow(graph);
        }
        pump();
        const auto& boxes = testing_hooks::recordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << "attempt " << attempt;
        EXPECT_EQ(boxes[0].title, "Square Root Error");
        EXPECT_EQ(boxes[0].text, "The argument must be positive.");
        EXPECT_EQ(errorReported, 1);
        EXPECT_EQ(graphWindowHandle(), nullptr);
        EXPECT_TRUE(graph == nullptr || !IsWindow(graph));
        EXPECT_TRUE(plotEnabled());
    }
}

TEST_F(GraphWindow, WhileAnErrorIsReportedTheWindowDrawsNothingAndStaysOpen) {
    HWND graph = plot();
    ASSERT_GT(countPixels(clientImage(graph), blue), 100);
    errorReported = 1;
    InvalidateRect(graph, nullptr, TRUE);
    EXPECT_EQ(countPixels(clientImage(graph), blue), 0);
    EXPECT_TRUE(IsWindow(graph));
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());

    // A text change clears the flag; the next repaint draws again.
    setField(SettingField::MainTitle, "Again");
    InvalidateRect(graph, nullptr, TRUE);
    EXPECT_GT(countPixels(clientImage(graph), blue), 100);
}

TEST_F(GraphWindow, TogglesShowAtTheNextRepaintOnly) {
    HWND graph = plot();
    const QImage before = clientImage(graph);
    command(mainWindow, ID_GRID);
    EXPECT_EQ(clientImage(graph), before) << "a toggle does not redraw the graph";
    InvalidateRect(graph, nullptr, TRUE);
    const QImage withGrid = clientImage(graph);
    EXPECT_NE(withGrid, before) << "the repaint shows the grid lines";
    command(mainWindow, ID_GRID);
    InvalidateRect(graph, nullptr, TRUE);
    EXPECT_EQ(clientImage(graph), before);
}

TEST_F(GraphWindow, ResizingRedrawsAtTheNewSize) {
    HWND graph = plot();
    MoveWindow(graph, 10, 10, 300, 250, TRUE);
    RECT small = {};
    GetClientRect(graph, &small);
    const QImage smallImage = clientImage(graph);
    ASSERT_EQ(smallImage.width(), small.right);
    MoveWindow(graph, 10, 10, 700, 560, TRUE);
    const QImage largeImage = clientImage(graph);
    EXPECT_GT(largeImage.width(), smallImage.width());
    // The curve spreads over the new width: its rightmost blue pixel moves right.
    auto rightmostBlue = [](const QImage& image) {
        for (int x = image.width() - 1; x >= 0; --x) {
            for (int y = 0; y < image.height(); ++y) {
                if ((image.pixel(x, y) & 0xffffffu) == (blue & 0xffffffu)) {
                    return x;
                }
            }
        }
        return -1;
    };
    EXPECT_GT(rightmostBlue(largeImage), rightmostBlue(smallImage) + 200);
}

TEST_F(GraphWindow, HasThePrintButtonAndASensibleDefaultSize) {
    HWND graph = plot();
    RECT client = {};
    GetClientRect(graph, &client);
    EXPECT_GE(client.right, 300);
    EXPECT_GE(client.bottom, 200);
    std::vector<HWND> children = qtplatform::childrenOf(graph);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(textOf(children[0]), "Print Graph");
}

TEST_F(GraphWindow, MainWindowTakesItsGraphWindowAlongWhenDestroyed) {
    HWND graph = plot();
    DestroyWindow(mainWindow);
    EXPECT_EQ(waitForQuit(), 0);
    EXPECT_FALSE(IsWindow(graph));
    EXPECT_EQ(graphWindowHandle(), nullptr);
}

TEST_F(GraphWindow, ExitAndTheCloseBoxEndTheProgramWithCodeZero) {
    command(mainWindow, ID_FILE_EXIT);
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_EQ(waitForQuit(), 0);

    mainWindow = createMainWindow(instance());
    command(mainWindow, ID_HELP_INSTRUCTIONS);
    SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(mainWindow));
    EXPECT_EQ(waitForQuit(), 0);
}

}  // namespace
}  // namespace shelltest
