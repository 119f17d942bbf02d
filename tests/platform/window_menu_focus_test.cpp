/*
 * Checks the menu bar, its commands and the keyboard focus of a window through Win32-style calls,
 * with Qt widgets underneath. The fixture builds a window with a File and an Edit popup and a line
 * edit, then empties the recorded messages, so a test sees what its own actions cause. Tests
 * choose items, press keys and click through testing_hooks, then read the recorded WM_COMMAND and
 * WM_KEYDOWN messages or ask GetFocus. Destruction is checked from both sides: fewer live QMenu
 * objects, and old menu handles that AppendMenuA refuses.
 */
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>

#include "window_test_support.h"

namespace {
using namespace window_test;

class MenusAndFocus : public ::testing::Test {
protected:
    void SetUp() override {
        window = makeWindow(400, 440, true);
        bar = CreateMenu();
        file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 22, "&Open");
        AppendMenuA(file, MF_STRING, 64, "Reset &Default");
        AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(file, MF_STRING, 26, "E&xit");
        edit = CreatePopupMenu();
        AppendMenuA(edit, MF_STRING, 60, "&Copy...Ctrl+C");
        AppendMenuA(edit, MF_STRING, 62, "&Paste...Ctrl+V");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        SetMenu(window, bar);
        lineEdit = makeControl(window, "EDIT", "X-Y Graph", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 20, 30, 150, 20);
        // Messages from opening the window and making the control are let through first and then
        // dropped; cleared in the other order, late ones would be counted by the tests.
        testing_hooks::processPendingEvents();
        received().clear();
    }
    void TearDown() override { cleanUp(); }

    // Menu commands carry a zero lParam, while a control puts its handle there, so the filter
    // leaves out anything the line edit reports.
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> ids;
        for (const auto& m : receivedOf(window, WM_COMMAND))
            if (m.lParam == 0) ids.push_back(m.wParam);
        return ids;
    }
    std::vector<WPARAM> keys() {
        std::vector<WPARAM> k;
        for (const auto& m : receivedOf(window, WM_KEYDOWN)) k.push_back(m.wParam);
        return k;
    }

    HWND window = nullptr;
    HWND lineEdit = nullptr;
    HMENU bar = nullptr, file = nullptr, edit = nullptr;
};

int liveQtMenus() {
    int count = 0;
    // A QMenu is a popup and so a top-level widget, which is why this list finds it. Menus of
    // other windows count too, so callers compare two counts.
    for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<QMenu*>(widget) != nullptr;
    return count;
}

TEST_F(MenusAndFocus, MenuBarShowsTheItemsInOrderWithMnemonics) {
    EXPECT_EQ(testing_hooks::menuBarOutline(window),
              "&File\n  &Open\n  Reset &Default\n  -\n  E&xit\n&Edit\n  &Copy...Ctrl+C\n  &Paste...Ctrl+V\n");
}

TEST_F(MenusAndFocus, ItemsAddedLaterShowAfterDrawMenuBarAndWork) {
    HWND plain = makeWindow(300, 200, true);
    HMENU help = CreatePopupMenu();
    AppendMenuA(help, MF_STRING, 35, "&Instructions");
    HMENU helpBar = CreateMenu();
    AppendMenuA(helpBar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
    SetMenu(plain, helpBar);
    // Items are added after SetMenu, so a bar already built from the popup must be brought up to
    // date, not just built once.
    AppendMenuA(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(help, MF_STRING, 36, "&About");
    DrawMenuBar(plain);
    EXPECT_EQ(testing_hooks::menuBarOutline(plain), "&Help\n  &Instructions\n  -\n  &About\n");
    ASSERT_TRUE(testing_hooks::chooseMenuItem(plain, 36));
    std::vector<WPARAM> expected{MAKEWPARAM(36, 0)};
    std::vector<WPARAM> received;
    for (const auto& m : receivedOf(plain, WM_COMMAND)) received.push_back(m.wParam);
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(AppendMenuA(reinterpret_cast<HMENU>(0x7777), MF_STRING, 1, "x"));
}

TEST_F(MenusAndFocus, DestroyingTheWindowDestroysItsMenuAndPopups) {
    const int before = liveQtMenus();
    DestroyWindow(window);
    // Counting waits for pending events, so a deletion put off to the event loop is included.
    testing_hooks::processPendingEvents();
    EXPECT_EQ(liveQtMenus(), before - 2);  // File and Edit
    for (HMENU gone : {bar, file, edit}) EXPECT_FALSE(AppendMenuA(gone, MF_STRING, 1, "x"));
}

TEST_F(MenusAndFocus, AWindowDestroyedByItsOwnMenuCommandGoesWithItsMenu) {
    setHandler([](HWND w, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        // The window goes while its own command is still being handled, so the code that sent it
        // must not touch the window or menu afterwards.
        if (message == WM_COMMAND && LOWORD(wParam) == 26) DestroyWindow(w);
        return false;
    });
    ASSERT_TRUE(testing_hooks::chooseMenuItem(window, 26));
    testing_hooks::processPendingEvents();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(AppendMenuA(file, MF_STRING, 1, "x"));
}

TEST_F(MenusAndFocus, ChoosingAnItemSendsItsCommandId) {
    ASSERT_TRUE(testing_hooks::chooseMenuItem(window, 64));
    ASSERT_TRUE(testing_hooks::chooseMenuItem(window, 26));
    EXPECT_FALSE(testing_hooks::chooseMenuItem(window, 99));
    std::vector<WPARAM> expected{MAKEWPARAM(64, 0), MAKEWPARAM(26, 0)};
    EXPECT_EQ(commands(), expected);
}

TEST_F(MenusAndFocus, AMenuCommandFindsTheControlThatHadTheFocus) {
    // Static so that the lambda can set it without a capture, and reset because a static keeps its
    // value when the test is repeated in one process.
    static HWND focusAtCommand = nullptr;
    focusAtCommand = nullptr;
    setHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_COMMAND) focusAtCommand = GetFocus();
        return false;
    });
    SetFocus(lineEdit);
    EXPECT_EQ(GetFocus(), lineEdit);
    ASSERT_TRUE(testing_hooks::chooseMenuItem(window, 60));
    EXPECT_EQ(focusAtCommand, lineEdit);
    EXPECT_EQ(GetFocus(), lineEdit);
}

TEST_F(MenusAndFocus, KeysReachTheWindowOnlyWhileItHasTheFocusItself) {
    SetFocus(window);
    EXPECT_EQ(GetFocus(), window);
    for (int key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END})
        testing_hooks::pressKey(window, key);
    std::vector<WPARAM> expected{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
    EXPECT_EQ(keys(), expected);

    received().clear();
    SetFocus(lineEdit);
    // The caret starts at 0, so one Right must give 1 below.
    SendMessageA(lineEdit, EM_SETSEL, 0, 0);
    testing_hooks::pressKey(window, VK_RIGHT);
    testing_hooks::pressKey(window, VK_DOWN);
    EXPECT_TRUE(keys().empty()) << "inside an edit control the arrows stay with the control";
    DWORD start = 0;
    SendMessageA(lineEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(start, 1u) << "the caret moved";
}

// A push button has no use for the arrows: the focus stays on it and the window gets no key.
TEST_F(MenusAndFocus, ArrowsOnAFocusedButtonDoNothing) {
    HWND button = makeControl(window, "BUTTON", "Grid Lines Off", WS_BORDER, 14, 265, 30, 95, 20);
    testing_hooks::clickButton(button);
    ASSERT_EQ(GetFocus(), button);
    received().clear();
    for (int key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP}) {
        testing_hooks::pressKey(window, key);
        // Checked after each key because Right followed by Left could move the focus away and back
        // unseen.
        EXPECT_EQ(GetFocus(), button) << "after key " << key;
    }
    EXPECT_TRUE(keys().empty());
}

TEST_F(MenusAndFocus, ClickingAButtonTakesTheFocusAndDestroyingForgetsIt) {
    HWND button = makeControl(window, "BUTTON", "Plot", WS_BORDER, 13, 45, 300, 100, 25);
    // Focus starts on another control so that the click has to move it.
    SetFocus(lineEdit);
    testing_hooks::clickButton(button);
    EXPECT_EQ(GetFocus(), button);
    DestroyWindow(button);
    EXPECT_NE(GetFocus(), button);
}

}  // namespace
