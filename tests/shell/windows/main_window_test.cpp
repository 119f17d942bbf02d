// The main window as the user sees it: menu bar, layout on resize, readable controls, the
// background colour, and input through real clicks, keys and menu choices.
#include "shell_fixture.h"

namespace shelltest {
namespace {

using MainWindow = MainWindowTest;

TEST_F(MainWindow, MenuBarHoldsTheFourMenusInOrder) {
    EXPECT_EQ(testing_hooks::menuBarOutline(mainWindow),
              "&File\n"
              "  &Open\tCtrl+O\n"
              "  &Open CSV File\n"
              "  &Revert\n"
              "  Reset &Default\n"
              "  &Save\tCtrl+S\n"
              "  Save &As\tCtrl+Shift+S\n"
              "  &Print\tCtrl+P\n"
              "  -\n"
              "  E&xit\tCtrl+Q\n"
              "&Edit\n"
              "  &Copy...Ctrl+C\n"
              "  C&ut...Ctrl+X\n"
              "  &Paste...Ctrl+V\n"
              "  -\n"
              "  &Select All\n"
              "  C&lear Function\n"
              "&Graph Type\n"
              "  &Linear\n"
              "  &LogY\n"
              "  &LogX\n"
              "  &Log Log\n"
              "&Help\n"
              "  &Instructions\n"
              "  &Functions\n"
              "  -\n"
              "  &About\n");
}

TEST_F(MainWindow, MenuItemsCarryTheirCommands) {
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_GRAPH_LOG_X));
    EXPECT_EQ(graphType, GraphType::LogX);
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_HELP_ABOUT));
    EXPECT_EQ(testing_hooks::recordedMessageBoxes().size(), 1u);
    ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, ID_CLEAR_FUNCTION));
    EXPECT_EQ(textOf(settingControl(SettingField::FunctionText)), "");
    EXPECT_FALSE(testing_hooks::chooseMenuItem(mainWindow, ID_PLOT)) << "Plot is a button, not a menu item";
}

// The keys shown after the tabs choose their items with the focus in an edit control, as in
// other desktop programs: Ctrl+O opens the file dialog, Ctrl+Shift+S the one of Save As.
TEST_F(MainWindow, MenuKeysWorkFromAnEditControl) {
    SetFocus(settingControl(SettingField::FunctionText));
    testing_hooks::clearRecordedFileDialogs();
    testing_hooks::pressKeyWith(mainWindow, 'O', MK_CONTROL);
    testing_hooks::pressKeyWith(mainWindow, 'S', MK_CONTROL | MK_SHIFT);
    testing_hooks::processPendingEvents();
    const auto& dialogs = testing_hooks::recordedFileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_FALSE(dialogs[0].save);
    EXPECT_TRUE(dialogs[1].save);
    EXPECT_TRUE(IsWindow(mainWindow));
}

// Opening the Graph Type menu puts the check mark at the present type, and only there.
TEST_F(MainWindow, GraphTypeMenuChecksThePresentType) {
    for (int command : {ID_GRAPH_LOG_X, ID_GRAPH_LINEAR, ID_GRAPH_LOG_LOG}) {
        ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, command));
        ASSERT_TRUE(testing_hooks::chooseMenuItem(mainWindow, command));  // the menu opens again
        HMENU bar = GetMenu(mainWindow);
        int checked = 0;
        for (int id : {ID_GRAPH_LINEAR, ID_GRAPH_LOG_Y, ID_GRAPH_LOG_X, ID_GRAPH_LOG_LOG}) {
            // CheckMenuItem answers the state it found and puts it back.
            const DWORD state = CheckMenuItem(bar, static_cast<UINT>(id), MF_UNCHECKED);
            CheckMenuItem(bar, static_cast<UINT>(id), state);
            if (state == MF_CHECKED) checked = id;
            EXPECT_TRUE(state == MF_CHECKED || state == MF_UNCHECKED) << id;
        }
        EXPECT_EQ(checked, command);
    }
}

TEST_F(MainWindow, ResizeMovesTheBoxesTheirLabelAndPlot) {
    MoveWindow(mainWindow, 20, 20, 600, 560, TRUE);
    RECT client = {};
    GetClientRect(mainWindow, &client);
    const int w = client.right, h = client.bottom;
    struct Expected {
        HWND control;
        RECT place;  // left, top, width, height
    };
    const Expected expected[] = {
        {settingControl(SettingField::FunctionText), {w / 2, 255, w / 2 - 20, h - 270}},
        {functionLabelHandle(), {w / 2, 235, 175, 20}},
        {settingControl(SettingField::ComparisonText), {20, 255, w / 2 - 40, h - 300}},
        {plotButtonHandle(), {45, h - 35, 100, 25}},
        {settingControl(SettingField::YMax), {260, 120, 110, 20}},  // the others stay
    };
    for (const Expected& e : expected) {
        const RECT r = testing_hooks::controlRect(e.control);
        EXPECT_EQ(r.left, e.place.left) << textOf(e.control);
        EXPECT_EQ(r.top, e.place.top) << textOf(e.control);
        EXPECT_EQ(r.right - r.left, e.place.right) << textOf(e.control);
        EXPECT_EQ(r.bottom - r.top, e.place.bottom) << textOf(e.control);
    }
}

TEST_F(MainWindow, TooSmallWindowShrinksTheBoxesToNothing) {
    MoveWindow(mainWindow, 20, 20, 60, 200, TRUE);
    RECT client = {};
    GetClientRect(mainWindow, &client);
    ASSERT_LT(client.right / 2, 40);
    ASSERT_LT(client.bottom, 300);
    const RECT box = testing_hooks::controlRect(settingControl(SettingField::ComparisonText));
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(box.bottom - box.top, 0);
    EXPECT_TRUE(IsWindow(mainWindow));
}

TEST_F(MainWindow, EveryCaptionAndLabelFitsItsControl) {
    for (HWND control : qtplatform::childrenOf(mainWindow)) {
        if (qtplatform::recordOf(control)->kind == qtplatform::WindowKind::Edit) {
            // A line of text fits the 20-pixel edit controls with their border.
            EXPECT_LE(testing_hooks::controlFontHeight(), 16);
        } else {
            EXPECT_TRUE(testing_hooks::textFitsControl(control)) << '"' << textOf(control) << '"';
        }
    }
    // The longest texts of the switches and graph types fit as well.
    command(mainWindow, ID_AUTO_SCALE);
    command(mainWindow, ID_GRAPH_LOG_Y);
    command(mainWindow, ID_GRID);
    for (HWND control : {autoScaleButtonHandle(), graphTypeLabelHandle(), yStepsLabelHandle(), gridButtonHandle()}) {
        EXPECT_TRUE(testing_hooks::textFitsControl(control)) << '"' << textOf(control) << '"';
    }
}

TEST_F(MainWindow, BackgroundIsPaleYellow) {
    UpdateWindow(mainWindow);
    EXPECT_EQ(testing_hooks::clientPixel(mainWindow, 5, 5), RGB(255, 255, 198));
    EXPECT_EQ(testing_hooks::clientPixel(mainWindow, 378, 60), RGB(255, 255, 198));
}

TEST_F(MainWindow, ClickOnPlotOpensTheGraph) {
    testing_hooks::clickButton(plotButtonHandle());
    EXPECT_NE(graphWindowHandle(), nullptr);
    EXPECT_FALSE(plotEnabled());
}

// The Plot button loses the focus when it is disabled; the main window itself takes it, so once
// the graph window is closed Down plots again.
TEST_F(MainWindow, AfterAClickOnPlotDownPlotsAgain) {
    qtplatform::widgetOf(mainWindow)->window()->activateWindow();
    pump();
    testing_hooks::clickButton(plotButtonHandle());
    HWND first = graphWindowHandle();
    ASSERT_NE(first, nullptr);
    DestroyWindow(first);
    qtplatform::widgetOf(mainWindow)->window()->activateWindow();
    pump();
    EXPECT_EQ(GetFocus(), mainWindow);
    testing_hooks::pressKey(mainWindow, VK_DOWN);
    EXPECT_NE(graphWindowHandle(), nullptr);
}

TEST_F(MainWindow, ArrowKeysInsideAnEditMoveTheCaretOnly) {
    // Keys go to the active window, as on the desktop.
    qtplatform::widgetOf(mainWindow)->window()->activateWindow();
    pump();
    HWND title = settingControl(SettingField::MainTitle);
    SetFocus(title);
    testing_hooks::pressKey(mainWindow, VK_RIGHT);
    testing_hooks::pressKey(mainWindow, VK_LEFT);
    EXPECT_EQ(graphWindowHandle(), nullptr);
    EXPECT_EQ(angleUnit, 0);

    SetFocus(mainWindow);
    ASSERT_EQ(GetFocus(), mainWindow);
    testing_hooks::pressKey(mainWindow, VK_LEFT);
    EXPECT_EQ(angleUnit, 1);
    testing_hooks::pressKey(mainWindow, VK_DOWN);
    EXPECT_NE(graphWindowHandle(), nullptr);
}

TEST_F(MainWindow, TypingEnablesPlotAgain) {
    plot();
    HWND title = settingControl(SettingField::MainTitle);
    SetFocus(title);
    testing_hooks::typeIntoControl(title, "!");
    EXPECT_TRUE(plotEnabled());
    EXPECT_STRNE(timeSaved, "");
}

}  // namespace
}  // namespace shelltest
