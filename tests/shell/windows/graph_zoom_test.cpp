// The graph window as a plot view, driven by real Qt mouse and key events: the readout, the
// rubber band, the wheel, panning, Zoom Back and Zoom Reset, and what each writes into the
// range fields of the main window.
#include <cmath>
#include <set>

#include "document/number_fields.h"
#include "plot/plot_layout.h"
#include "shell/graph/graph_ranges.h"
#include "shell/graph/graph_view.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace testing_hooks;

// Each test plots a graph, acts on its window, and then reads the outcome from two places: the
// range fields as text, and the DrawnGraph that the view holds from its last drawing. Expected
// values come from that same layout and its scales, so a check compares the window with the
// mapping it was drawn by. A zoom writes the fields first and the drawing follows with a repaint.
// Tests therefore save what they need from the old mapping before they zoom, and call UpdateWindow
// before they read the new one.
class GraphZoom : public MainWindowTest {
protected:
    // Plots and returns the graph window with the layout and scales of its drawing.
    HWND plotGraph() {
        // The checks here are EXPECT because a fatal gtest check returns without a value, which a
        // function returning HWND does not allow.
        HWND graph = plot();
        EXPECT_NE(graph, nullptr);
        // The helpers below read layout and scales without looking at this flag, so it is checked
        // once here.
        EXPECT_TRUE(drawn(graph).mapped);
        return graph;
    }

    // This is a reference into the view, not a snapshot: after a repaint it holds the new layout
    // and scales.
    static const DrawnGraph& drawn(HWND graph) { return graphViewOf(graph)->drawn; }

    // A point of the frame's inside, as fractions of its width (from the left) and height (from
    // the top).
    static POINT inFrame(HWND graph, double across, double down) {
        const PlotLayout& l = drawn(graph).layout;
        // The casts drop the fraction: with a margin of 50 and a plotWidth of 403, 0.25 across
        // gives 50 + 100 = 150. Tests therefore compute exact expectations from the returned pixel
        // and not from the fraction they asked for.
        return POINT{l.margin + static_cast<LONG>(l.plotWidth * across), l.margin + static_cast<LONG>(l.plotHeight * down)};
    }

    // Gives the text of the first text box in the overlay, or an empty string when there is none,
    // so comparing with "" checks that no readout is up.
    static std::string readout(HWND graph) {
        for (const OVERLAYITEM& item : overlayItems(graph))
            if (item.kind == OVERLAY_TEXT_BOX) return item.text;
        return "";
    }

    // Looks only for the kind of item; where the band lies is checked by the tests that need it.
    static bool bandShown(HWND graph) {
        for (const OVERLAYITEM& item : overlayItems(graph))
            if (item.kind == OVERLAY_DOTTED_FRAME) return true;
        return false;
    }

    // The numbers after "x = " and "y = " in a readout.
    static double readoutValue(const std::string& text, const char* name) {
        // The offset of 4 skips a one-letter name and " = ", so longer names would not work. A
        // missing name gives NaN, which fails every EXPECT_NEAR because comparisons with NaN are
        // false.
        size_t at = text.find(std::string(name) + " = ");
        return at == std::string::npos ? std::nan("") : readDecimal(text.c_str() + at + 4);
    }

    // The value as the field's text has it, already rounded to what was written there, hence the
    // tolerances where it is compared with a pointer position.
    double field(SettingField f) { return readDecimal(readSettingText(f).c_str()); }

    // The value at a device position of the drawing, by the mapping's own formulas.
    static double xAt(HWND graph, double column) {
        const DrawnGraph& d = drawn(graph);
        return xAtColumn(d.layout, d.xScale, column);
    }
    // Rows count downward while y grows upward, so the upper edge of a rectangle gives the larger
    // value.
    static double yAt(HWND graph, double row) {
        const DrawnGraph& d = drawn(graph);
        return yAtRow(d.layout, d.yScale, row);
    }
    // Values in axis units (decades on a logarithmic axis), where a pixel has one size.
    static double unitsX(HWND graph, double x) { return toAxisUnits(drawn(graph).xScale, x); }
    static double unitsY(HWND graph, double y) { return toAxisUnits(drawn(graph).yScale, y); }
    // The size of one pixel in axis units, used as the tolerance for positions: on -10 to 10 over
    // 400 columns it is 0.05. It follows the current drawing, so it shrinks after zooming in.
    static double pixelX(HWND graph) {
        const DrawnGraph& d = drawn(graph);
        return std::fabs(axisUnitsPerDeviceUnit(d.layout, d.xScale, false));
    }
    // Going down a row lowers y, so the step is negative without fabs and would be useless as a
    // tolerance.
    static double pixelY(HWND graph) {
        const DrawnGraph& d = drawn(graph);
        return std::fabs(axisUnitsPerDeviceUnit(d.layout, d.yScale, true));
    }
};

TEST_F(GraphZoom, TheReadoutShowsTheValuesUnderThePointerAndGoesWhenItLeaves) {
    HWND graph = plotGraph();
    // x near -4, y near -6: far from the parabola, which is at 6 there.
    POINT p = inFrame(graph, 0.3, 0.8);
    moveMouse(graph, p.x, p.y);
    std::string text = readout(graph);
    // rfind with position 0 tests for a prefix. It is fatal because the checks below parse numbers
    // out of this text.
    ASSERT_EQ(text.rfind("x = ", 0), 0u) << text;
    EXPECT_NE(text.find("   y = "), std::string::npos) << text;
    EXPECT_NEAR(readoutValue(text, "x"), xAt(graph, p.x), 1e-5);
    EXPECT_NEAR(readoutValue(text, "y"), yAt(graph, p.y), 1e-5);
    EXPECT_EQ(text.find("x^2"), std::string::npos) << "no curve named";

    // The point 2, 2 lies in the margin, left of and above the frame, but still in the window.
    moveMouse(graph, 2, 2);
    EXPECT_EQ(readout(graph), "") << "outside the frame";
    // The readout is brought back first; otherwise the check after leaving would pass on a box
    // that was already gone.
    moveMouse(graph, p.x, p.y);
    EXPECT_NE(readout(graph), "");
    leaveWindow(graph);
    EXPECT_EQ(readout(graph), "") << "the pointer left the window";
}

TEST_F(GraphZoom, MovingThePointerDrawsNothingIntoTheWindowsImage) {
    HWND graph = plotGraph();
    // The deep copy keeps later painting into the record from changing the image compared against.
    const QImage image = qtplatform::recordOf(graph)->image.copy();
    for (double across : {0.1, 0.5, 0.9}) {
        POINT p = inFrame(graph, across, 0.5);
        moveMouse(graph, p.x, p.y);
    }
    // Without a readout on show, the checks that it left no trace would prove nothing.
    ASSERT_NE(readout(graph), "");
    EXPECT_TRUE(qtplatform::recordOf(graph)->invalid.isEmpty()) << "no repaint was asked for";
    EXPECT_EQ(qtplatform::recordOf(graph)->image, image) << "the readout is not in the backing image";
    // QImage treats images of different formats as unequal whatever their pixels, so the backing
    // image is converted first; otherwise a mere format difference could satisfy EXPECT_NE.
    EXPECT_NE(clientImage(graph), image.convertToFormat(QImage::Format_RGB32)) << "but it is on the screen";
}

TEST_F(GraphZoom, NearACurveTheReadoutSnapsToItAndNamesIt) {
    HWND graph = plotGraph();
    // The default parabola x^2-10 at a quarter across (x = -5 on -10..10) is at y = 15, above
    // the range; at 0.4 across, x is near -2 and the curve inside the frame.
    POINT p = inFrame(graph, 0.4, 0);
    // x is taken back from the whole pixel, since the curve must be evaluated at the column the
    // mouse will really be on.
    double x = xAt(graph, p.x);
    double y = x * x - 10;
    const DrawnGraph& d = drawn(graph);
    int row = static_cast<int>(rowOfY(d.layout, d.yScale, y));
    // Four rows below the curve is near enough to snap. With 400 rows for 20 units, those rows are
    // worth 0.2 in y, while the tolerance below is about 0.0006 at y = -6, so the pointer's own
    // value could not pass.
    moveMouse(graph, p.x, row + 4);
    std::string text = readout(graph);
    EXPECT_NE(text.find("x^2-10"), std::string::npos) << text;
    EXPECT_NEAR(readoutValue(text, "y"), y, 1e-4 * std::fabs(y)) << "the curve's value, not the pointer's";
    moveMouse(graph, p.x, row + 20);
    EXPECT_EQ(readout(graph).find("x^2-10"), std::string::npos) << "20 rows away";
}

TEST_F(GraphZoom, OnLogarithmicAxesTheReadoutShowsRealValues) {
    // The ranges span three decades in X and four in Y, so a third of the width is x = 10 and half
    // the height is y = 1.
    setField(SettingField::XMin, "1");
    setField(SettingField::XMax, "1000");
    setField(SettingField::YMin, "0.01");
    setField(SettingField::YMax, "100");
    setField(SettingField::FunctionText, "=x");
    command(mainWindow, ID_GRAPH_LOG_LOG);
    setField(SettingField::XSteps, "1");
    setField(SettingField::YSteps, "1");
    HWND graph = plotGraph();
    // One decade a third of the way across X, two of four up Y.
    POINT p = inFrame(graph, 1.0 / 3.0, 0.5);
    moveMouse(graph, p.x, p.y - 40);
    std::string text = readout(graph);
    // Tolerances are relative because on a logarithmic axis a pixel is a fixed ratio, not a fixed
    // amount.
    EXPECT_NEAR(readoutValue(text, "x"), xAt(graph, p.x), 1e-5 * xAt(graph, p.x)) << text;
    // These bounds do not use the mapping: they show that the text has the value 10 and not its
    // logarithm, 1.
    EXPECT_GT(readoutValue(text, "x"), 9);
    EXPECT_LT(readoutValue(text, "x"), 11);
    EXPECT_NEAR(readoutValue(text, "y"), yAt(graph, p.y - 40), 1e-5 * yAt(graph, p.y - 40)) << text;
}

TEST_F(GraphZoom, ARubberBandZoomsIntoItsRectangle) {
    HWND graph = plotGraph();
    POINT a = inFrame(graph, 0.25, 0.25);
    POINT b = inFrame(graph, 0.6, 0.7);
    // Taken before the drag, because the zoom replaces the mapping. On -10 to 10 the corners are
    // near x = -5 and 2, y = 5 and -4.
    double x0 = xAt(graph, a.x), x1 = xAt(graph, b.x), yTop = yAt(graph, a.y), yBottom = yAt(graph, b.y);
    double px = pixelX(graph), py = pixelY(graph);

    pressMouse(graph, a.x, a.y, MK_LBUTTON);
    // A move between press and release is needed to see the band while the button is still down.
    moveMouse(graph, (a.x + b.x) / 2, (a.y + b.y) / 2, MK_LBUTTON);
    EXPECT_TRUE(bandShown(graph)) << "a dotted band while dragging";
    moveMouse(graph, b.x, b.y, MK_LBUTTON);
    releaseMouse(graph, b.x, b.y, MK_LBUTTON);
    EXPECT_FALSE(bandShown(graph));

    EXPECT_NEAR(field(SettingField::XMin), x0, px);
    EXPECT_NEAR(field(SettingField::XMax), x1, px);
    EXPECT_NEAR(field(SettingField::YMin), yBottom, py);
    EXPECT_NEAR(field(SettingField::YMax), yTop, py);
    for (SettingField f : {SettingField::XMin, SettingField::XMax, SettingField::YMin, SettingField::YMax})
        EXPECT_LE(readSettingText(f).size(), 6u) << readSettingText(f) << ": a short text, not 2.4999999871";

    // Plot is disabled while the graph window is open with unchanged settings, so its being
    // enabled shows that the zoom went through as a change of settings.
    EXPECT_TRUE(plotEnabled()) << "an ordinary settings change";
    EXPECT_NE(timeSaved[0], '\0') << "which takes a time stamp";
    ASSERT_TRUE(IsWindow(graph)) << "the graph window stays open";
    UpdateWindow(graph);
    // Compared as equal doubles, not within a pixel: the scale has to come from the rounded text
    // in the field, not from the unrounded pointer position.
    EXPECT_DOUBLE_EQ(drawn(graph).xScale.minimum, field(SettingField::XMin)) << "and repaints from the fields";
}

TEST_F(GraphZoom, ABandSmallerThanFivePixelsIsAClick) {
    HWND graph = plotGraph();
    POINT a = inFrame(graph, 0.5, 0.5);
    // One short side is enough to make it a click: this band is 4 by 40 pixels, the next one 40 by
    // 4.
    dragMouse(graph, MK_LBUTTON, 0, a.x, a.y, a.x + 4, a.y + 40);
    dragMouse(graph, MK_LBUTTON, 0, a.x, a.y, a.x + 40, a.y + 4);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10");
    EXPECT_EQ(readSettingText(SettingField::YMax), "10");
    // Plot staying disabled shows that no settings change was made at all, not even one that wrote
    // the same texts.
    EXPECT_FALSE(plotEnabled());
}

TEST_F(GraphZoom, WithTheYAutoScaleOnOnlyTheXFieldsChange) {
    command(mainWindow, ID_AUTO_SCALE);
    HWND graph = plotGraph();
    POINT a = inFrame(graph, 0.25, 0.25);
    POINT b = inFrame(graph, 0.75, 0.75);
    pressMouse(graph, a.x, a.y, MK_LBUTTON);
    moveMouse(graph, b.x, b.y, MK_LBUTTON);
    const PlotLayout& l = drawn(graph).layout;
    std::vector<OVERLAYITEM> shown = overlayItems(graph);
    // Fatal because the next lines index the second item, which is the band here.
    ASSERT_EQ(shown.size(), 2u);
    // The drag runs only from a quarter to three quarters down, so these edges cannot come from
    // the pointer.
    EXPECT_EQ(shown[1].rect.top, l.margin) << "the band spans the frame's height";
    EXPECT_EQ(shown[1].rect.bottom, l.height - l.margin);
    releaseMouse(graph, b.x, b.y, MK_LBUTTON);
    // A quarter across is -10 + 20 * 0.25 = -5. The text is exact although the pixel may be
    // slightly off, since limits are written in short form.
    EXPECT_EQ(readSettingText(SettingField::XMin), "-5");
    EXPECT_EQ(readSettingText(SettingField::XMax), "5");
    EXPECT_EQ(readSettingText(SettingField::YMin), "-10");
    EXPECT_EQ(readSettingText(SettingField::YMax), "10");
}

TEST_F(GraphZoom, TheWheelZoomsAboutThePointer) {
    HWND graph = plotGraph();
    POINT p = inFrame(graph, 0.25, 0.75);
    double x = xAt(graph, p.x), y = yAt(graph, p.y);
    turnWheelAt(graph, p.x, p.y, 1);
    // One notch in divides the span by 1.25, so 20 becomes 16. About x = -5, a quarter across, the
    // new limits are near -9 and 7.
    EXPECT_NEAR(field(SettingField::XMax) - field(SettingField::XMin), 20 / 1.25, 0.1);
    EXPECT_NEAR(field(SettingField::YMax) - field(SettingField::YMin), 20 / 1.25, 0.1);
    UpdateWindow(graph);
    // Two pixels of slack cover the rounding of the limits and of the pixel.
    EXPECT_NEAR(xAt(graph, p.x), x, 2 * pixelX(graph)) << "the value under the pointer stays there";
    EXPECT_NEAR(yAt(graph, p.y), y, 2 * pixelY(graph));

    // A notch out multiplies by the same factor, 16 * 1.25 = 20, so the old range returns except
    // for rounding in the texts.
    turnWheelAt(graph, p.x, p.y, -1);
    EXPECT_NEAR(field(SettingField::XMin), -10, 0.05) << "out again";
    EXPECT_NEAR(field(SettingField::XMax), 10, 0.05);

    turnWheelAt(graph, 2, 2, 1);
    EXPECT_NEAR(field(SettingField::XMin), -10, 0.05) << "the wheel outside the frame does nothing";
}

// The new limits' labels change the margin, and with it the frame: the value under the pointer
// must stay under it all the same, after every step and every move of a drag.
TEST_F(GraphZoom, WheelStepsAndDragsHoldTheValueUnderThePointer) {
    struct Case {
        const char* shows;
        const char* yMin;
        const char* yMax;
        bool logLog;
        double across, down;
        // Positive notches zoom in, negative ones zoom out; each of the six steps turns this many.
        int notches;
    } cases[] = {
        {"in, where the Y labels grow from 10 to 5.904", "-10", "10", false, 0.828, 0.2145, 1},
        {"out, where they shrink back", "-0.1234", "0.9876", false, 0.3, 0.6, -1},
        {"log-log: the frame ends at the last label", "1", "100", true, 0.7, 0.3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // All four limits are set again for each case, since the case before leaves them zoomed
        // and panned.
        setField(SettingField::XMin, c.logLog ? "1" : "-10");
        setField(SettingField::XMax, c.logLog ? "100" : "10");
        setField(SettingField::YMin, c.yMin);
        setField(SettingField::YMax, c.yMax);
        if (c.logLog) {
            setField(SettingField::FunctionText, "=x");
            command(mainWindow, ID_GRAPH_LOG_LOG);
        }
        HWND graph = plotGraph();
        POINT p = inFrame(graph, c.across, c.down);
        // Fixed once before the first step, so drift that adds up over the steps is caught as
        // well.
        const double x = xAt(graph, p.x), y = yAt(graph, p.y);
        std::set<int> margins{drawn(graph).layout.margin};
        for (int step = 1; step <= 6; ++step) {
            turnWheelAt(graph, p.x, p.y, c.notches);
            UpdateWindow(graph);
            margins.insert(drawn(graph).layout.margin);
            // Both values are converted with the current scale and compared in axis units, because
            // on a logarithmic axis one tolerance in plain values could not fit both ends.
            EXPECT_NEAR(unitsX(graph, xAt(graph, p.x)), unitsX(graph, x), pixelX(graph)) << "after step " << step;
            EXPECT_NEAR(unitsY(graph, yAt(graph, p.y)), unitsY(graph, y), pixelY(graph)) << "after step " << step;
        }
        if (!c.logLog) {
            // Guards the test itself: if the margin had never changed, holding the value under the
            // pointer would not have been put to the test. This is not demanded of the log-log
            // case.
            EXPECT_GT(margins.size(), 1u) << "the labels did change the frame";
        }

        // A drag in small moves: the value it started on follows the pointer at every move.
        POINT at = inFrame(graph, 0.5, 0.5);
        // The start is read from the drawing as the wheel left it. The eight moves add up to 136
        // columns right and 184 rows up.
        const double xStart = xAt(graph, at.x), yStart = yAt(graph, at.y);
        pressMouse(graph, at.x, at.y, MK_LBUTTON, MK_SHIFT);
        for (int move = 1; move <= 8; ++move) {
            at.x += 17;
            at.y -= 23;
            moveMouse(graph, at.x, at.y, MK_LBUTTON, MK_SHIFT);
            UpdateWindow(graph);
            margins.insert(drawn(graph).layout.margin);
            EXPECT_NEAR(unitsX(graph, xAt(graph, at.x)), unitsX(graph, xStart), pixelX(graph)) << "after move " << move;
            EXPECT_NEAR(unitsY(graph, yAt(graph, at.y)), unitsY(graph, yStart), pixelY(graph)) << "after move " << move;
        }
        releaseMouse(graph, at.x, at.y, MK_LBUTTON, MK_SHIFT);
        // The axis type is a setting of the main window and would otherwise outlast this case.
        if (c.logLog) command(mainWindow, ID_GRAPH_LINEAR);
    }
}

TEST_F(GraphZoom, ZoomingInStopsWhereTheLabelsWouldRepeatAndTheReadoutSaysWhy) {
    HWND graph = plotGraph();
    POINT p = inFrame(graph, 0.3, 0.3);
    moveMouse(graph, p.x, p.y);
    auto ranges = [] {
        return readSettingText(SettingField::XMin) + " " + readSettingText(SettingField::XMax) + " " +
               readSettingText(SettingField::YMin) + " " + readSettingText(SettingField::YMax);
    };
    int notches = 0;
    // An empty string differs from any ranges, so the first pass always runs. The loop ends once a
    // notch leaves all four texts as they were, and that refused notch is counted; 200 only keeps
    // a failure from looping forever.
    for (std::string before; notches < 200 && before != ranges(); ++notches) {
        before = ranges();
        turnWheelAt(graph, p.x, p.y, 1);
        UpdateWindow(graph);
    }
    ASSERT_LT(notches, 200) << "the wheel stops zooming in";
    // Twenty notches shrink the span by 1.25 to the 20th, about 87, from 20 to about 0.23, so a
    // stop before that would come too early.
    EXPECT_GT(notches, 20);
    const std::string text = readout(graph);
    EXPECT_NE(text.find("x = "), std::string::npos) << text;
    EXPECT_NE(text.find("No closer: the labels would repeat"), std::string::npos) << text;
    EXPECT_TRUE(labelsTellApart(drawn(graph), currentRangeTexts())) << ranges() << ": the labels shown differ";

    // A band inside the range stops the same way; out again is taken, and the note goes.
    const std::string stopped = ranges();
    // At 40 by 40 pixels the band is well over the size of a click, so it is refused for its
    // labels and not for being small.
    dragMouse(graph, MK_LBUTTON, 0, p.x - 20, p.y - 20, p.x + 20, p.y + 20);
    EXPECT_EQ(ranges(), stopped);
    turnWheelAt(graph, p.x, p.y, -1);
    EXPECT_NE(ranges(), stopped);
    EXPECT_EQ(readout(graph).find("No closer"), std::string::npos);
    command(graph, ID_ZOOM_RESET);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10") << "Zoom Reset works as before";
}

TEST_F(GraphZoom, ShiftDragAndMiddleDragMoveTheGraph) {
    HWND graph = plotGraph();
    double px = pixelX(graph), py = pixelY(graph);
    POINT a = inFrame(graph, 0.5, 0.5);
    dragMouse(graph, MK_LBUTTON, MK_SHIFT, a.x, a.y, a.x + 100, a.y);
    EXPECT_FALSE(bandShown(graph));
    // If a pixel is 0.05, dragging by 100 columns moves -10 and 10 to -15 and 5.
    EXPECT_NEAR(field(SettingField::XMin), -10 - 100 * px, px) << "dragged right: the limits move left";
    EXPECT_NEAR(field(SettingField::XMax), 10 - 100 * px, px);
    // Compared as text: a purely horizontal drag must not even rewrite the Y limits.
    EXPECT_EQ(readSettingText(SettingField::YMin), "-10");

    UpdateWindow(graph);
    // Read after the repaint, so that y is the value the second drag really takes hold of.
    double xMin = field(SettingField::XMin), y = yAt(graph, a.y);
    dragMouse(graph, MK_MBUTTON, 0, a.x, a.y, a.x, a.y - 60);
    EXPECT_NEAR(field(SettingField::XMin), xMin, px);
    // Only 50 of the 60 rows are demanded, because new labels can change the frame and the limits
    // shift a little to make up for it.
    EXPECT_LT(field(SettingField::YMin), -10 - 50 * py) << "dragged up: the limits move down";
    EXPECT_NEAR(field(SettingField::YMax) - field(SettingField::YMin), 20, py) << "by the same amount";
    UpdateWindow(graph);
    EXPECT_NEAR(yAt(graph, a.y - 60), y, pixelY(graph)) << "as far as the new labels' frame needs";
}

TEST_F(GraphZoom, EscapeEndsADragWithoutItsZoom) {
    HWND graph = plotGraph();
    POINT a = inFrame(graph, 0.25, 0.25);
    POINT b = inFrame(graph, 0.75, 0.75);
    pressMouse(graph, a.x, a.y, MK_LBUTTON);
    moveMouse(graph, b.x, b.y, MK_LBUTTON);
    // Escape comes while the button is down, so the release that follows must find no drag to
    // finish.
    pressKey(graph, VK_ESCAPE);
    EXPECT_FALSE(bandShown(graph));
    releaseMouse(graph, b.x, b.y, MK_LBUTTON);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10") << "the band was let go";

    pressMouse(graph, a.x, a.y, MK_MBUTTON);
    moveMouse(graph, b.x, b.y, MK_MBUTTON);
    // Fatal, since the check after Escape would mean nothing if the pan had not moved the limits.
    ASSERT_NE(readSettingText(SettingField::XMin), "-10") << "the pan moves the graph at once";
    pressKey(graph, VK_ESCAPE);
    releaseMouse(graph, b.x, b.y, MK_MBUTTON);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10") << "and Escape puts it back";
    EXPECT_EQ(readSettingText(SettingField::YMax), "10");
    // A pan that was called off must leave no entry in the history, or Backspace would bring its
    // limits back.
    pressKey(graph, VK_BACK);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10") << "leaving nothing to step back to";
}

TEST_F(GraphZoom, ZoomBackStepsThroughTheHistoryAndZoomResetGoesToTheStart) {
    HWND graph = plotGraph();
    POINT a = inFrame(graph, 0.25, 0.25);
    POINT b = inFrame(graph, 0.75, 0.75);
    dragMouse(graph, MK_LBUTTON, 0, a.x, a.y, b.x, b.y);
    UpdateWindow(graph);
    const std::string afterBand = readSettingText(SettingField::XMin);
    // Two notches in one turn count as one step: the single Backspace below takes back both.
    turnWheelAt(graph, b.x, b.y, 2);
    UpdateWindow(graph);
    ASSERT_NE(readSettingText(SettingField::XMin), afterBand);

    pressKey(graph, VK_BACK);
    EXPECT_EQ(readSettingText(SettingField::XMin), afterBand) << "Backspace undoes the wheel";

    // The choice is arranged before the right click, because the menu has to be answered while it
    // is open.
    choosePopupMenuItemWhenShown(ID_ZOOM_BACK);
    clickMouse(graph, a.x, a.y, MK_RBUTTON);
    // Only the start of the outline is compared, so entries further down may change. A tab parts a
    // label from its key, and "-" is a separator.
    EXPECT_EQ(lastPopupMenuOutline().rfind("Zoom Back\tBackspace\nZoom Reset\nZoom to Nice Limits\n-\nSave Image As...\tCtrl+S\nCopy Image\tCtrl+C\n", 0), 0u)
        << lastPopupMenuOutline();
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10") << "Zoom Back undoes the band";
    EXPECT_EQ(readSettingText(SettingField::YMax), "10");
    pressKey(graph, VK_BACK);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10") << "nothing left to step back to";

    // Two separate zooms, so that Zoom Reset is seen to pass over several steps at once.
    turnWheelAt(graph, b.x, b.y, 3);
    turnWheelAt(graph, a.x, a.y, 1);
    choosePopupMenuItemWhenShown(ID_ZOOM_RESET);
    clickMouse(graph, a.x, a.y, MK_RBUTTON);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-10");
    EXPECT_EQ(readSettingText(SettingField::XMax), "10");
    EXPECT_EQ(readSettingText(SettingField::YMin), "-10");
    EXPECT_EQ(readSettingText(SettingField::YMax), "10");
    pressKey(graph, VK_BACK);
    EXPECT_NE(readSettingText(SettingField::XMin), "-10") << "Zoom Reset is itself a step back";
    EXPECT_TRUE(IsWindow(graph));
}

TEST_F(GraphZoom, ZoomToNiceLimitsRoundsTheRangesOutwardAsAZoomStep) {
    setField(SettingField::XMin, "-13.8");
    setField(SettingField::XMax, "11.2");
    setField(SettingField::YMin, "0.3");
    setField(SettingField::YMax, "9.6");
    HWND graph = plotGraph();
    POINT p = inFrame(graph, 0.5, 0.5);
    choosePopupMenuItemWhenShown(ID_ZOOM_NICE);
    clickMouse(graph, p.x, p.y, MK_RBUTTON);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-20");
    EXPECT_EQ(readSettingText(SettingField::XMax), "20");
    EXPECT_EQ(readSettingText(SettingField::YMin), "0") << "labels 0, 2.5, 5, 7.5, 10";
    EXPECT_EQ(readSettingText(SettingField::YMax), "10");
    EXPECT_TRUE(plotEnabled()) << "an ordinary settings change";
    UpdateWindow(graph);
    // The limits are already round, so this second command must add no step; if it did, the one
    // Backspace below would stop at -20.
    command(graph, ID_ZOOM_NICE);
    pressKey(graph, VK_BACK);
    EXPECT_EQ(readSettingText(SettingField::XMin), "-13.8") << "nice again changed nothing; Zoom Back undoes it";
    EXPECT_EQ(readSettingText(SettingField::YMax), "9.6");
}

TEST_F(GraphZoom, TheHistoryEndsWithTheWindow) {
    HWND graph = plotGraph();
    POINT p = inFrame(graph, 0.5, 0.5);
    turnWheelAt(graph, p.x, p.y, 1);
    const std::string zoomed = readSettingText(SettingField::XMin);
    HWND next = plotGraph();
    // The test depends on plotting having made another window; with the same handle the old
    // history would rightly still be there.
    ASSERT_NE(next, graph);
    pressKey(next, VK_BACK);
    EXPECT_EQ(readSettingText(SettingField::XMin), zoomed) << "a new window starts with no history";
    choosePopupMenuItemWhenShown(ID_ZOOM_RESET);
    // Reset has to stop at the zoomed limit and not go on to -10, which only the first window
    // started from.
    clickMouse(next, p.x, p.y, MK_RBUTTON);
    EXPECT_EQ(readSettingText(SettingField::XMin), zoomed) << "and starts from the ranges it was opened with";
}

TEST_F(GraphZoom, LogarithmicLimitsStayPositive) {
    setField(SettingField::XMin, "1");
    setField(SettingField::XMax, "100");
    setField(SettingField::YMin, "1");
    setField(SettingField::YMax, "100");
    setField(SettingField::FunctionText, "=x");
    command(mainWindow, ID_GRAPH_LOG_LOG);
    HWND graph = plotGraph();
    POINT p = inFrame(graph, 0.1, 0.9);
    // Zooming out by three notches and dragging right and up both push the lower limits toward
    // zero, and twelve rounds go far beyond ordinary use.
    for (int step = 0; step < 12; ++step) {
        turnWheelAt(graph, p.x, p.y, -3);
        UpdateWindow(graph);
        // The frame changes with the labels, so its middle is worked out anew in each round.
        POINT c = inFrame(graph, 0.5, 0.5);
        dragMouse(graph, MK_MBUTTON, 0, c.x, c.y, c.x + 200, c.y - 150);
        UpdateWindow(graph);
        ASSERT_TRUE(IsWindow(graph));
    }
    for (SettingField f : {SettingField::XMin, SettingField::XMax, SettingField::YMin, SettingField::YMax})
        EXPECT_GT(field(f), 0) << readSettingText(f);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty()) << "no log-scale error";
}

}  // namespace
}  // namespace shelltest
