#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "window_test_support.h"

namespace {
using namespace window_test;

constexpr DWORD kLine = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL;
constexpr DWORD kShort = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL;
constexpr DWORD kBox = WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL |
                       ES_AUTOVSCROLL | ES_MULTILINE;

std::string textOf(HWND window) {
    char buffer[4096];
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

int changeNotifications(HWND parent, HWND control, int id) {
    int count = 0;
    for (const auto& m : receivedOf(parent, WM_COMMAND))
        if (m.wParam == MAKEWPARAM(id, EN_CHANGE) && m.lParam == reinterpret_cast<LPARAM>(control)) ++count;
    return count;
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override { parent = makeWindow(); }
    void TearDown() override { cleanUp(); }
    HWND parent = nullptr;
};

TEST_F(Controls, TextsRoundTripThroughEveryControlClass) {
    struct Case {
        const char* what;
        const char* className;
        DWORD style;
        const char* text;
    } cases[] = {
        {"single-line edit", "EDIT", kLine, "X-Axis"},
        {"short edit", "EDIT", kShort, "-10"},
        {"multi-line edit keeps CRLF breaks", "EDIT", kBox, "1,2\r\n3,4\r\n"},
        {"multi-line edit, empty", "EDIT", kBox, ""},
        {"UTF-8 characters", "EDIT", kLine, "caf\xc3\xa9 \xe2\x82\xac \xe6\xb8\xa9"},
        {"multi-line edit keeps a no-break space", "EDIT", kBox, "x\xc2\xa0" "1\r\n\xc2\xa0"},
        {"multi-line edit keeps a line separator inside a line", "EDIT", kBox, "a\xe2\x80\xa8" "b\r\nc"},
        {"single-line edit keeps a no-break space", "EDIT", kLine, "Preis\xc2\xa0" "in \xe2\x82\xac"},
        {"button (class name in lower case)", "button", WS_BORDER, "Grid Lines Off"},
        {"label keeps its leading blank", "Static", 0, " Number Y Steps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND control = makeControl(parent, c.className, "start", c.style, 7);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(textOf(control), "start");
        EXPECT_TRUE(SetWindowTextA(control, c.text));
        EXPECT_EQ(textOf(control), c.text);
        EXPECT_EQ(GetWindowTextLengthA(control), static_cast<int>(std::strlen(c.text)));
    }
}

TEST_F(Controls, ACheckBoxTogglesOnAClickAndTellsItsParent) {
    HWND box = makeControl(parent, "BUTTON", "k2", BS_AUTOCHECKBOX, 5, 10, 10, 40, 20);
    HWND edit = makeControl(parent, "EDIT", "", kLine, 6, 10, 40, 80, 20);
    auto clicks = [this, box] {
        int count = 0;
        for (const auto& m : receivedOf(parent, WM_COMMAND))
            if (m.wParam == MAKEWPARAM(5, BN_CLICKED) && m.lParam == reinterpret_cast<LPARAM>(box)) ++count;
        return count;
    };
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    testing_hooks::clickButton(box);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks(), 1);
    testing_hooks::clickButton(box);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(clicks(), 2) << "the program's own BM_SETCHECK tells no one";
    // Its style shares a bit with BS_DEFPUSHBUTTON, but it is no default button: Enter in an
    // edit beside it presses nothing.
    testing_hooks::typeIntoControl(edit, "\n");
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(SendMessageA(edit, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "an edit has no check";
}

TEST_F(Controls, GetWindowTextStopsAtTheBufferAndCountsWhatItCopied) {
    HWND edit = makeControl(parent, "EDIT", "Function=x^2-10", kLine, 0);
    char small[6];
    std::memset(small, 'z', sizeof small);
    EXPECT_EQ(GetWindowTextA(edit, small, sizeof small), 5);
    EXPECT_STREQ(small, "Funct");
    EXPECT_EQ(GetWindowTextA(edit, small, 0), 0);
    EXPECT_EQ(GetWindowTextA(reinterpret_cast<HWND>(0x7777), small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

TEST_F(Controls, ProgramTextRaisesChangeOnlyInSingleLineEdits) {
    HWND line = makeControl(parent, "EDIT", "4", kShort, 2);
    HWND box = makeControl(parent, "EDIT", "Function=x^2-10", kBox, 0, 200, 10, 150, 100);
    EXPECT_EQ(changeNotifications(parent, line, 2), 0) << "creation raises no EN_CHANGE";
    EXPECT_EQ(changeNotifications(parent, box, 0), 0);

    SetWindowTextA(line, "5");
    SetWindowTextA(line, "5");  // the same text again still notifies
    SetWindowTextA(box, "");
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("=sin(x)"));
    EXPECT_EQ(changeNotifications(parent, line, 2), 2);
    EXPECT_EQ(changeNotifications(parent, box, 0), 0);
}

TEST_F(Controls, UserTypingRaisesChangeInBothKindsOfEdit) {
    HWND line = makeControl(parent, "EDIT", "", kLine, 8);
    HWND box = makeControl(parent, "EDIT", "", kBox, 0, 200, 10, 150, 100);
    testing_hooks::typeIntoControl(line, "ab");
    testing_hooks::typeIntoControl(box, "=x\n+1");
    EXPECT_EQ(textOf(line), "ab");
    EXPECT_EQ(textOf(box), "=x\r\n+1");
    EXPECT_EQ(changeNotifications(parent, line, 8), 2);
    EXPECT_EQ(changeNotifications(parent, box, 0), 5);
}

TEST_F(Controls, ShortEditTakesNoMoreThanItShowsButLineEditScrolls) {
    HWND shortEdit = makeControl(parent, "EDIT", "", kShort, 1, 10, 10, 50, 20);
    HWND lineEdit = makeControl(parent, "EDIT", "", kLine, 9, 10, 40, 50, 20);
    std::string many(40, '8');
    testing_hooks::typeIntoControl(shortEdit, many.c_str());
    testing_hooks::typeIntoControl(lineEdit, many.c_str());
    int kept = GetWindowTextLengthA(shortEdit);
    EXPECT_GT(kept, 3);
    EXPECT_LT(kept, 12);
    EXPECT_EQ(GetWindowTextLengthA(lineEdit), 40);
    SetWindowTextA(shortEdit, many.c_str());  // the program may set any text
    EXPECT_EQ(textOf(shortEdit), many);
}

TEST_F(Controls, ButtonClickSendsCommandWithItsIdAndHandle) {
    HWND button = makeControl(parent, "BUTTON", "Plot", WS_BORDER, 13, 45, 300, 100, 25);
    testing_hooks::clickButton(button);
    auto commands = receivedOf(parent, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(13, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));

    EXPECT_FALSE(EnableWindow(button, FALSE)) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(button));
    testing_hooks::clickButton(button);
    EXPECT_EQ(receivedOf(parent, WM_COMMAND).size(), 1u) << "a disabled button does not click";
    EXPECT_TRUE(EnableWindow(button, TRUE)) << "was disabled";
    EXPECT_TRUE(IsWindowEnabled(button));
}

TEST_F(Controls, SelectAllStopsAtPosition512CountingLineBreaksAsTwo) {
    HWND box = makeControl(parent, "EDIT", "", kBox, 0, 200, 10, 150, 100);
    std::string text;
    for (int i = 0; i < 100; ++i) text += "1,2345\r\n";  // 800 characters
    SetWindowTextA(box, text.c_str());
    SendMessageA(box, EM_SETSEL, 0, 512);
    DWORD start = 99, end = 99;
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 512u);
    SendMessageA(box, WM_COPY, 0, 0);
    HWND other = makeControl(parent, "EDIT", "", kBox, 0, 200, 120, 150, 100);
    SendMessageA(other, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(other), text.substr(0, 512));

    SetWindowTextA(box, "short");
    SendMessageA(box, EM_SETSEL, 0, 512);
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 5u) << "a selection past the end stops at the end";
}

TEST_F(Controls, CutCopyAndPasteGoThroughTheClipboard) {
    HWND from = makeControl(parent, "EDIT", "X-Y Graph", kLine, 8);
    HWND to = makeControl(parent, "EDIT", "", kLine, 5, 10, 40);
    SendMessageA(from, EM_SETSEL, 0, 3);
    SendMessageA(from, WM_COPY, 0, 0);
    SendMessageA(to, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(to), "X-Y");
    EXPECT_EQ(changeNotifications(parent, to, 5), 1) << "a paste is an edit";

    SendMessageA(from, EM_SETSEL, 0, 4);
    SendMessageA(from, WM_CUT, 0, 0);
    EXPECT_EQ(textOf(from), "Graph");
    EXPECT_EQ(changeNotifications(parent, from, 8), 1);
    SendMessageA(to, EM_SETSEL, 0, -1);
    SendMessageA(to, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(to), "X-Y ");

    HWND button = makeControl(parent, "BUTTON", "Radians", WS_BORDER, 12, 10, 80, 70, 20);
    SendMessageA(button, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(button), "Radians") << "clipboard messages do nothing to a button";
}

// An empty clipboard (nothing copied since the desktop started) pastes nothing and keeps the
// text, in both kinds of edit.
TEST_F(Controls, PastingAnEmptyClipboardChangesNothing) {
    HWND line = makeControl(parent, "EDIT", "X-Y Graph", kLine, 8);
    HWND box = makeControl(parent, "EDIT", "=x", kBox, 0, 200, 10, 150, 100);
    for (HWND edit : {line, box}) {
        QGuiApplication::clipboard()->clear();
        SendMessageA(edit, EM_SETSEL, 0, 0);
        SendMessageA(edit, WM_PASTE, 0, 0);
    }
    EXPECT_EQ(textOf(line), "X-Y Graph");
    EXPECT_EQ(textOf(box), "=x");

    // Text pasted into a box replaces the selection and leaves the caret after it.
    SendMessageA(line, EM_SETSEL, 0, 3);
    SendMessageA(line, WM_COPY, 0, 0);
    SendMessageA(box, EM_SETSEL, 1, 2);
    SendMessageA(box, WM_PASTE, 0, 0);
    SendMessageA(box, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(box), "=X-YX-Y");
}

TEST_F(Controls, FixedLayoutTextsFitTheirControlsInTheControlFont) {
    struct Case {
        const char* className;
        const char* text;
        int width, height;
    } cases[] = {
        {"STATIC", " Number Y Steps", 110, 20},
        {"STATIC", " Graph Type: LogY (Semi)", 175, 15},
        {"STATIC", " Function or Data Input", 175, 20},
        {"STATIC", " Title of Graph", 115, 15},
        {"STATIC", " Labels/Decade", 110, 20},
        {"STATIC", " X Min Value", 90, 20},
        {"BUTTON", "Y Auto Scale OFF", 120, 20},
        {"BUTTON", "Grid Lines Off", 95, 20},
        {"BUTTON", "Print Instructions", 150, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HWND control = makeControl(parent, c.className, c.text, 0, 0, 0, 0, c.width, c.height);
        EXPECT_TRUE(testing_hooks::textFitsControl(control));
    }
    EXPECT_LE(testing_hooks::controlFontHeight(), 15) << "20-pixel edits must show their text";
}

TEST_F(Controls, ChildrenSitAtTheExactPositionsGiven) {
    HWND edit = makeControl(parent, "EDIT", "10", kShort, 7, 260, 120, 110, 20);
    RECT r = testing_hooks::controlRect(edit);
    EXPECT_EQ(r.left, 260);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right, 370);
    EXPECT_EQ(r.bottom, 140);
    MoveWindow(edit, 20, 255, 150, 90, TRUE);
    r = testing_hooks::controlRect(edit);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.bottom, 345);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_EQ(client.right, 150);
    EXPECT_EQ(client.bottom, 90);
}

TEST_F(Controls, ChildOfAnUnknownParentOrClassIsRefused) {
    EXPECT_EQ(makeControl(reinterpret_cast<HWND>(0x7777), "EDIT", "", kLine, 0), nullptr);
    EXPECT_EQ(makeControl(parent, "COMBOBOX", "", 0, 0), nullptr);
}

}  // namespace
