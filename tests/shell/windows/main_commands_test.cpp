// The main window's commands and keys, sent as the menu, the buttons and the keyboard send them.
#include <regex>

#include "shell_fixture.h"

namespace shelltest {
namespace {

using MainCommands = MainWindowTest;

// No graph window exists until a plot is asked for, so its handle is null here, and Plot starts
// out enabled.
TEST_F(MainCommands, StartsWithItsCaptionAndDefaultsAndNoTimeStamp) {
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
    EXPECT_TRUE(plotEnabled());
    EXPECT_EQ(textOf(settingControl(SettingField::FunctionText)), "Function=x^2-10");
    EXPECT_STREQ(timeSaved, "") << "creating the controls is not a change";
    EXPECT_EQ(graphWindowHandle(), nullptr);
}

// The fixture sets all three switches to 0, so the first command must give 1 and the second must
// bring back 0.
TEST_F(MainCommands, TogglesFlipTheirSwitchAndCaptionBothWays) {
    struct Toggle {
        int id;
        int* variable;
        // A function rather than a handle: it is called at each check, so the table itself holds
        // no window handle.
        HWND (*button)();
        const char* off;
        const char* on;
    };
    const Toggle toggles[] = {
        {ID_ANGLE, &angleUnit, angleButtonHandle, "Radians", "Degrees"},
        {ID_GRID, &gridLines, gridButtonHandle, "Grid Lines Off", "Grid Lines On"},
        {ID_AUTO_SCALE, &yAutoScale, autoScaleButtonHandle, "Y Auto Scale OFF", "Y Auto Scale ON"},
    };
    for (const Toggle& t : toggles) {
        command(mainWindow, t.id);
        EXPECT_EQ(*t.variable, 1) << t.on;
        EXPECT_EQ(textOf(t.button()), t.on);
        command(mainWindow, t.id);
        EXPECT_EQ(*t.variable, 0) << t.off;
        EXPECT_EQ(textOf(t.button()), t.off);
    }
}

// Only the enabled state of the two edits may change. The lower limit must still read "-10" while
// it is disabled, and a second command enables both again.
TEST_F(MainCommands, AutoScaleDisablesTheYLimitsAndKeepsTheirTexts) {
    command(mainWindow, ID_AUTO_SCALE);
    EXPECT_FALSE(IsWindowEnabled(settingControl(SettingField::YMin)));
    EXPECT_FALSE(IsWindowEnabled(settingControl(SettingField::YMax)));
    EXPECT_EQ(textOf(settingControl(SettingField::YMin)), "-10");
    command(mainWindow, ID_AUTO_SCALE);
    EXPECT_TRUE(IsWindowEnabled(settingControl(SettingField::YMin)));
    EXPECT_TRUE(IsWindowEnabled(settingControl(SettingField::YMax)));
}

TEST_F(MainCommands, GraphTypeCommandsSetLabelsAndSteps) {
    struct Row {
        int id;
        GraphType type;
        const char* label;
        const char* yLabel;
        const char* xLabel;
        // The step counts are compared as the text in their edit controls, not as numbers.
        const char* ySteps;
        const char* xSteps;
    };
    // Each row starts from steps "3" and "3"; only the log axes take "5".
    const Row rows[] = {
        {ID_GRAPH_LOG_Y, GraphType::LogY, " Graph Type: LogY (Semi)", " Labels/Decade", " Number X Steps", "5", "3"},
        {ID_GRAPH_LOG_X, GraphType::LogX, " Graph Type: LogX", " Number Y Steps", " Labels/Decade", "3", "5"},
        {ID_GRAPH_LOG_LOG, GraphType::LogLog, " Graph Type: Log-Log", " Labels/Decade", " Labels/Decade", "5", "5"},
        {ID_GRAPH_LINEAR, GraphType::Linear, " Graph Type: Linear", " Number Y Steps", " Number X Steps", "3", "3"},
    };
    // Linear runs last, straight after Log-Log, so its command has labels to change back. The
    // fixture already starts out linear, where the same command would show no difference.
    for (const Row& row : rows) {
        // The steps are written afresh for each row, since a "5" from the row before could remain.
        // LogY turns the Y steps into "5", for example, yet the LogX row after it expects "3"
        // there.
        setField(SettingField::YSteps, "3");
        setField(SettingField::XSteps, "3");
        command(mainWindow, row.id);
        EXPECT_EQ(graphType, row.type) << row.label;
        EXPECT_EQ(textOf(graphTypeLabelHandle()), row.label);
        EXPECT_EQ(textOf(yStepsLabelHandle()), row.yLabel) << row.label;
        EXPECT_EQ(textOf(xStepsLabelHandle()), row.xLabel) << row.label;
        EXPECT_EQ(textOf(settingControl(SettingField::YSteps)), row.ySteps) << row.label;
        EXPECT_EQ(textOf(settingControl(SettingField::XSteps)), row.xSteps) << row.label;
    }
}

TEST_F(MainCommands, UnknownIdsAndOtherNotificationCodesDoNothing) {
    // These go out with notification code 0, the default of command(), so it is the id alone that
    // the window has to ignore.
    const int ids[] = {0, 11, 16, 21, 29, 34, 38, 49, 53, 55, 59, 66, 300, 301};
    for (int id : ids) {
        command(mainWindow, id);
    }
    // The code travels in the high word of wParam and the id in the low word. If the window looked
    // at the id alone, this line would open a graph window and the next would set angleUnit to 1.
    command(mainWindow, ID_PLOT, 1);  // a notification code other than 0 and EN_CHANGE
    command(mainWindow, ID_ANGLE, 0x0100);
    EXPECT_EQ(graphWindowHandle(), nullptr);
    EXPECT_EQ(angleUnit, 0);
    EXPECT_TRUE(testing_hooks::recordedMessageBoxes().empty());
    EXPECT_TRUE(IsWindow(mainWindow));
}

// The messages are sent straight to the main window, so the focus plays no part. Left and Up act
// on the angle, Right and Down plot.
TEST_F(MainCommands, ArrowKeysOfTheMainWindowToggleTheAngleOrPlot) {
    SendMessageA(mainWindow, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(angleUnit, 1);
    SendMessageA(mainWindow, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(angleUnit, 0);

    SendMessageA(mainWindow, WM_KEYDOWN, VK_RIGHT, 0);
    HWND first = graphWindowHandle();
    // The test stops here on null, because the later comparison with first would mean nothing
    // without a first window.
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(plotEnabled());
    // Down plots again although the Plot button is disabled.
    SendMessageA(mainWindow, WM_KEYDOWN, VK_DOWN, 0);
    // Plotting again replaces the graph window: the handle is a new one and the old window is
    // destroyed.
    EXPECT_NE(graphWindowHandle(), first);
    EXPECT_FALSE(IsWindow(first));

    HWND second = graphWindowHandle();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // Neither a plot nor an angle change may follow from these keys.
    for (WPARAM key : {WPARAM(VK_HOME), WPARAM(VK_NEXT), WPARAM('A'), WPARAM(VK_RETURN)}) {
        SendMessageA(mainWindow, WM_KEYDOWN, key, 0);
    }
    EXPECT_EQ(graphWindowHandle(), second);
    EXPECT_EQ(angleUnit, 0);
}

TEST_F(MainCommands, AboutShowsItsBoxWithoutOwner) {
    command(mainWindow, ID_HELP_ABOUT);
    const auto& boxes = testing_hooks::recordedMessageBoxes();
    // An assertion rather than an expectation, because boxes[0] is read next and must exist.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(boxes[0].title, "About Quorvantigraph");
    EXPECT_EQ(boxes[0].text, "Quorvantigraph 2.25\nInteractive two-dimensional graph plotter");
    EXPECT_EQ(boxes[0].flags, UINT(MB_OK));
}

TEST_F(MainCommands, TextChangeEnablesPlotStampsTimeAndClearsTheError) {
    plot();
    ASSERT_FALSE(plotEnabled());
    // The fixture leaves both counters at 0. Setting them to 1 shows which one the text change
    // clears and which one it leaves.
    errorReported = 1;
    rangeWarningShown = 1;
    setField(SettingField::YMax, "12");  // a single-line edit raises EN_CHANGE
    EXPECT_TRUE(plotEnabled());
    EXPECT_EQ(errorReported, 0);
    EXPECT_EQ(rangeWarningShown, 1) << "a text change leaves the range warning count alone";
    // regex_match must cover the whole string, so extra text fails too. Minutes need two digits: a
    // time of 9:05 PM passes, 9:5 PM does not.
    EXPECT_TRUE(std::regex_match(timeSaved, std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d [AP]M)"))) << timeSaved;
}

TEST_F(MainCommands, ClearFunctionEmptiesTheBoxWithoutAChange) {
    // Plotting disables the Plot button, so a change notification from the clearing would show as
    // an enabled button and a filled timeSaved.
    plot();
    command(mainWindow, ID_CLEAR_FUNCTION);
    EXPECT_EQ(textOf(settingControl(SettingField::FunctionText)), "");
    EXPECT_FALSE(plotEnabled());
    EXPECT_STREQ(timeSaved, "");
}

TEST_F(MainCommands, SelectAllSelectsTheFirst512CharactersOfTheFunctionBox) {
    // The text is longer than 512 characters, so the limit of the selection becomes visible.
    const std::string longText(600, 'x');
    setField(SettingField::FunctionText, longText.c_str());
    HWND title = settingControl(SettingField::MainTitle);
    SetFocus(title);
    command(mainWindow, ID_EDIT_SELECT_ALL);
    DWORD start = 0, end = 0;
    // EM_GETSEL writes both positions through the pointers. The end is the position after the last
    // selected character, so 0 and 512 mean characters 0 to 511.
    SendMessageA(settingControl(SettingField::FunctionText), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 512u);
    EXPECT_EQ(GetFocus(), title) << "the focus does not move";

    setField(SettingField::FunctionText, "=x");
    command(mainWindow, ID_EDIT_SELECT_ALL);
    SendMessageA(settingControl(SettingField::FunctionText), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 2u) << "a shorter text is selected whole";
}

// The clipboard links the steps: "X-" is cut from "X-Y Graph", which leaves "Y Graph", and is then
// pasted in front of "Y-Axis" to give "X-Y-Axis".
TEST_F(MainCommands, CutAndPasteWorkOnTheFocusedEditOnly) {
    HWND title = settingControl(SettingField::MainTitle);
    HWND yTitle = settingControl(SettingField::YAxisTitle);
    SetFocus(title);
    SendMessageA(title, EM_SETSEL, 0, 2);  // "X-"
    command(mainWindow, ID_EDIT_CUT);
    EXPECT_EQ(textOf(title), "Y Graph");

    SetFocus(yTitle);
    // Equal start and end select nothing and only place the caret, so the paste inserts at the
    // front without replacing text.
    SendMessageA(yTitle, EM_SETSEL, 0, 0);
    command(mainWindow, ID_EDIT_PASTE);
    EXPECT_EQ(textOf(yTitle), "X-Y-Axis");

    SendMessageA(yTitle, EM_SETSEL, 0, 4);
    command(mainWindow, ID_EDIT_COPY);
    EXPECT_EQ(textOf(yTitle), "X-Y-Axis") << "copy leaves the text";

    // With a button focused nothing is pasted anywhere.
    SetFocus(angleButtonHandle());
    // The clipboard still holds text, so a paste that went to the edit focused before would alter
    // yTitle.
    command(mainWindow, ID_EDIT_PASTE);
    command(mainWindow, ID_EDIT_CUT);
    EXPECT_EQ(textOf(title), "Y Graph");
    EXPECT_EQ(textOf(yTitle), "X-Y-Axis");
    EXPECT_EQ(textOf(angleButtonHandle()), "Radians");
}

TEST_F(MainCommands, ResetDefaultRestoresCaptionAndTextsAndEnablesPlot) {
    // Caption, title, auto scale and Plot button are all moved away from their defaults first, so
    // each check below sees a real restore.
    SetWindowTextA(mainWindow, "Quorvantigraph-Graph1.qvt");
    setField(SettingField::MainTitle, "Mine");
    command(mainWindow, ID_AUTO_SCALE);
    command(mainWindow, ID_GRID);
    plot();
    command(mainWindow, ID_RESET_DEFAULT);
    EXPECT_EQ(textOf(mainWindow), "Quorvantigraph-2.25");
    EXPECT_EQ(textOf(settingControl(SettingField::MainTitle)), "X-Y Graph");
    // No angle command was sent and the fixture starts at 0, so the 1 comes from the reset itself.
    EXPECT_EQ(angleUnit, 1) << "Reset Default selects degrees";
    EXPECT_EQ(yAutoScale, 0);
    EXPECT_EQ(gridLines, 1) << "grid lines stay";
    EXPECT_TRUE(plotEnabled()) << "its text changes raise change notifications";
    EXPECT_STRNE(timeSaved, "");
}

}  // namespace
}  // namespace shelltest
