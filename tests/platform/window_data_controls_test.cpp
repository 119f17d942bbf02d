// Controls without widgets (as a program without a display makes them) against the same
// controls with their Qt widgets: every text, change notification, selection and enabled state
// the program can read back must be the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

constexpr DWORD kLine = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL;
constexpr DWORD kShort = WS_BORDER | WS_TABSTOP | ES_NOHIDESEL;
constexpr DWORD kBox = WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL |
                       ES_AUTOVSCROLL | ES_MULTILINE;

struct ControlKind {
    const char* what;
    const char* className;
    DWORD style;
};
constexpr ControlKind kinds[] = {
    {"single-line edit", "EDIT", kLine},
    {"short edit", "EDIT", kShort},
    {"multi-line edit", "EDIT", kBox},
    {"button", "BUTTON", WS_BORDER},
    {"check box", "BUTTON", BS_AUTOCHECKBOX},
    {"label", "STATIC", 0},
};

std::string textOf(HWND control) {
    std::vector<char> buffer(static_cast<size_t>(GetWindowTextLengthA(control)) + 1);
    GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data());
}

std::string selectionOf(HWND control) {
    DWORD start = 0, end = 0;
    LRESULT packed = SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return std::to_string(start) + ".." + std::to_string(end) + " (" + std::to_string(packed) + ")";
}

// The same control made with and without a widget, side by side.
struct Pair {
    HWND withWidget = nullptr;
    HWND withoutWidget = nullptr;
};

class DataControls : public ::testing::Test {
protected:
    void SetUp() override { parent = makeWindow(); }
    void TearDown() override {
        testing_hooks::makeControlsWithoutWidgets(false);
        cleanUp();
    }

    Pair make(const ControlKind& kind, const char* text, int id) {
        Pair pair;
        pair.withWidget = makeControl(parent, kind.className, text, kind.style, id);
        testing_hooks::makeControlsWithoutWidgets(true);
        pair.withoutWidget = makeControl(parent, kind.className, text, kind.style, id + 1);
        testing_hooks::makeControlsWithoutWidgets(false);
        return pair;
    }

    int changes(HWND control) {
        int count = 0;
        for (const auto& m : receivedOf(parent, WM_COMMAND))
            if (HIWORD(m.wParam) == EN_CHANGE && m.lParam == reinterpret_cast<LPARAM>(control)) ++count;
        return count;
    }

    void expectSame(const Pair& pair, const std::string& step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(textOf(pair.withoutWidget), textOf(pair.withWidget));
        EXPECT_EQ(GetWindowTextLengthA(pair.withoutWidget), GetWindowTextLengthA(pair.withWidget));
        EXPECT_EQ(selectionOf(pair.withoutWidget), selectionOf(pair.withWidget));
        EXPECT_EQ(changes(pair.withoutWidget), changes(pair.withWidget));
        EXPECT_EQ(IsWindowEnabled(pair.withoutWidget), IsWindowEnabled(pair.withWidget));
        EXPECT_EQ(SendMessageA(pair.withoutWidget, BM_GETCHECK, 0, 0), SendMessageA(pair.withWidget, BM_GETCHECK, 0, 0));
    }

    HWND parent = nullptr;
};

// Texts that the conversions between the program's bytes and Qt's texts treat specially.
const char* const trickyTexts[] = {
    "",
    "sin(x)",
    "1,2\r\n3,4\r\n",
    "a\rb\r\r\nc\n\nd",                     // lone carriage returns and line feeds
    "\r\n",
    "caf\xc3\xa9 \xe2\x82\xac \xe6\xb8\xa9",  // UTF-8
    "caf\xe9 \x80 \x81\x8d\x90\x9d",          // not UTF-8: read as Windows-1252
    "\xc3",                                  // a cut UTF-8 sequence
    "\xed\xa0\x80",                          // an encoded surrogate
    "a\xc2\xa0" "b",                         // no-break space
    "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c",     // line and paragraph separators
    "\xef\xb7\x90x\xef\xb7\x91",             // U+FDD0, U+FDD1 (a text document's frame marks)
    "\xef\xbb\xbf" "bom",                    // a byte order mark
    "\xf0\x9f\x98\x80 astral",               // outside the basic plane
    "tab\there\x01\x1f\x7f",
    " leading and trailing ",
};

TEST_F(DataControls, TextsReadBackAsTheWidgetsHandThemBack) {
    int id = 100;
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (const char* initial : trickyTexts) {
            Pair pair = make(kind, initial, id);
            id += 2;
            expectSame(pair, std::string("made with '") + initial + "'");
            for (const char* text : trickyTexts) {
                SetWindowTextA(pair.withWidget, text);
                SetWindowTextA(pair.withoutWidget, text);
                expectSame(pair, std::string("set to '") + text + "'");
            }
            SendMessageA(pair.withWidget, WM_SETTEXT, 0, 0);  // no text at all
            SendMessageA(pair.withoutWidget, WM_SETTEXT, 0, 0);
            expectSame(pair, "set to null");
        }
    }
}

TEST_F(DataControls, ACheckBoxKeepsItsStateAndOtherControlsHaveNone) {
    int id = 300;
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        Pair pair = make(kind, "k2 = 1", id);
        id += 2;
        for (WPARAM state : {BST_CHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}) {
            SendMessageA(pair.withWidget, BM_SETCHECK, state, 0);
            SendMessageA(pair.withoutWidget, BM_SETCHECK, state, 0);
            expectSame(pair, "checked " + std::to_string(state));
        }
    }
}

// Random bytes, line breaks among them, in both kinds of edit.
TEST_F(DataControls, GeneratedBytesReadBackTheSame) {
    std::mt19937 random(16);
    const char pieces[] = {'\r', '\n', 'x', ' ', '\xc2', '\xa0', '\xe2', '\x80', '\xa8', '\xef', '\xb7', '\x90'};
    int id = 500;
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        Pair pair = make(kind, "", id);
        id += 2;
        for (int round = 0; round < 200; ++round) {
            std::string text;
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) {
                const unsigned pick = random() % 3;
                if (pick == 0) text += static_cast<char>(1 + random() % 255);
                else text += pieces[random() % sizeof pieces];
            }
            SetWindowTextA(pair.withWidget, text.c_str());
            SetWindowTextA(pair.withoutWidget, text.c_str());
            expectSame(pair, "round " + std::to_string(round));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(DataControls, SelectionsMoveAsInTheWidgets) {
    const struct {
        int start, end;
    } selections[] = {{0, 0}, {0, 3}, {2, 1}, {1, 100}, {0, -1}, {-1, 0}, {3, 3}, {5, 6}, {-1, -1}, {4, 2}};
    int id = 700;
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (const char* text : {"abcdef", "ab\r\ncd\r\n\r\nef", "\xc3\xa9t\xc3\xa9\r\nx", ""}) {
            Pair pair = make(kind, text, id);
            id += 2;
            for (const auto& s : selections) {
                SendMessageA(pair.withWidget, EM_SETSEL, static_cast<WPARAM>(s.start), s.end);
                SendMessageA(pair.withoutWidget, EM_SETSEL, static_cast<WPARAM>(s.start), s.end);
                expectSame(pair, std::string(text) + ": EM_SETSEL " + std::to_string(s.start) + ", " +
                                     std::to_string(s.end));
            }
            SetWindowTextA(pair.withWidget, "new text");
            SetWindowTextA(pair.withoutWidget, "new text");
            expectSame(pair, "after a new text");
        }
    }
}

TEST_F(DataControls, EnabledStateAndItsNotification) {
    int id = 900;
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (DWORD disabled : {DWORD{0}, DWORD{WS_DISABLED}}) {
            ControlKind styled = kind;
            styled.style |= disabled;
            Pair pair = make(styled, "1", id);
            id += 2;
            expectSame(pair, "made");
            for (BOOL enable : {FALSE, FALSE, TRUE, TRUE, FALSE}) {
                received().clear();
                EXPECT_EQ(EnableWindow(pair.withoutWidget, enable), EnableWindow(pair.withWidget, enable));
                expectSame(pair, enable ? "enabled" : "disabled");
            }
        }
    }
}

TEST_F(DataControls, AControlWithoutAWidgetHasNoneToShow) {
    testing_hooks::makeControlsWithoutWidgets(true);
    HWND control = makeControl(parent, "EDIT", "x", kLine | WS_VISIBLE, 1000);
    testing_hooks::makeControlsWithoutWidgets(false);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(IsWindowVisible(control));
    EXPECT_TRUE(MoveWindow(control, 1, 2, 30, 40, TRUE));
    EXPECT_TRUE(DestroyWindow(control));
    EXPECT_FALSE(IsWindow(control));
}

}  // namespace
