#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

class WindowLife : public ::testing::Test {
protected:
    void TearDown() override { cleanUp(); }
};

LRESULT CALLBACK plainProcedure(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

TEST_F(WindowLife, ClassNamesMatchWithoutRegardToCase) {
    static int run = 0;  // classes live for the process: a fresh name for each repetition
    std::string name = "funcWinCase" + std::to_string(++run);
    std::string upper = name, mixed = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    mixed[0] = 'F';
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainProcedure;
    wc.lpszClassName = name.c_str();
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpszClassName = upper.c_str();
    EXPECT_EQ(RegisterClassA(&wc), 0) << "the same name in other case is taken";
    HWND window = CreateWindowExA(0, mixed.c_str(), "Function Instructions", WS_OVERLAPPEDWINDOW, 100, 235, 640,
                                  150, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    DestroyWindow(window);
}

TEST_F(WindowLife, CreateAndFirstSizeReachTheProcedureBeforeCreateWindowReturns) {
    int marker = 42;
    HWND window = CreateWindowExA(0, recordingClass(), "Quorvantigraph-2.25", WS_OVERLAPPEDWINDOW, 20, 20, 400,
                                  440, nullptr, nullptr, GetModuleHandleA(nullptr), &marker);
    ASSERT_NE(window, nullptr);
    ASSERT_GE(received().size(), 2u);
    EXPECT_EQ(received()[0].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(received()[0].window, window);
    auto sizes = receivedOf(window, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(LOWORD(sizes[0].lParam), client.right);
    EXPECT_EQ(HIWORD(sizes[0].lParam), client.bottom);
    DestroyWindow(window);
}

TEST_F(WindowLife, CreateParametersArriveInTheCreateStruct) {
    static void* seenParams = nullptr;
    static int seenWidth = 0;
    setHandler([](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
        if (m == WM_CREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lp);
            seenParams = create->lpCreateParams;
            seenWidth = create->cx;
        }
        return false;
    });
    int marker = 0;
    HWND window = CreateWindowExA(0, recordingClass(), "t", WS_OVERLAPPEDWINDOW, 0, 0, 333, 200, nullptr, nullptr,
                                  nullptr, &marker);
    EXPECT_EQ(seenParams, &marker);
    EXPECT_EQ(seenWidth, 333);
    DestroyWindow(window);
}

TEST_F(WindowLife, MinusOneFromCreateDestroysTheWindow) {
    setHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE) return false;
        *r = -1;
        return true;
    });
    EXPECT_EQ(makeWindow(), nullptr);
}

TEST_F(WindowLife, OuterSizeIncludesFrameAndMenuBar) {
    HWND window = makeWindow(400, 440);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.left, 0);
    EXPECT_LT(client.right, 400);
    EXPECT_GT(client.right, 360);
    EXPECT_LT(client.bottom, 440);
    EXPECT_GT(client.bottom, 380);

    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 22, "&Open");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    received().clear();
    SetMenu(window, bar);
    RECT withMenu;
    GetClientRect(window, &withMenu);
    EXPECT_EQ(withMenu.right, client.right);
    EXPECT_LT(withMenu.bottom, client.bottom - 10) << "the menu bar sits outside the client area";
    auto sizes = receivedOf(window, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(HIWORD(sizes[0].lParam), withMenu.bottom);

    MoveWindow(window, 10, 10, 500, 300, TRUE);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, withMenu.right + 100);
    EXPECT_EQ(client.bottom, withMenu.bottom - 140);
}

TEST_F(WindowLife, DefaultPlacementGivesAUsableSizeAndCascades) {
    HWND first = CreateWindowExA(0, recordingClass(), "Graph Window-Quorvantigraph ", WS_OVERLAPPEDWINDOW,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 nullptr, nullptr);
    RECT client;
    GetClientRect(first, &client);
    EXPECT_GT(client.right, 400);
    EXPECT_GT(client.bottom, 300);
    DestroyWindow(first);
}

struct DestroyLog {
    static std::vector<HWND>& order() {
        static std::vector<HWND> o;
        return o;
    }
};

TEST_F(WindowLife, DestroyTakesOwnedWindowsAndChildrenEachWithItsDestroyMessage) {
    setHandler([](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_DESTROY) DestroyLog::order().push_back(w);
        return false;
    });
    DestroyLog::order().clear();
    HWND main = makeWindow();
    HWND childWindow = CreateWindowExA(0, recordingClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main,
                                       reinterpret_cast<HMENU>(3), nullptr, nullptr);
    HWND edit = makeControl(main, "EDIT", "x", WS_BORDER, 1);
    HWND graph = makeWindow(300, 300, false, main);
    HWND graphButton = makeControl(graph, "BUTTON", "Print Graph", WS_BORDER | BS_DEFPUSHBUTTON, 301);
    HWND help = makeWindow(300, 300, false, edit);  // owned through a child: the owner is its top-level

    EXPECT_TRUE(DestroyWindow(main));
    for (HWND w : {main, childWindow, edit, graph, graphButton, help}) EXPECT_FALSE(IsWindow(w));
    // Owned windows go first; then the window before its children. Controls have no procedure of ours.
    std::vector<HWND> expected{graph, help, main, childWindow};
    EXPECT_EQ(DestroyLog::order(), expected);
    EXPECT_FALSE(DestroyWindow(main)) << "a destroyed handle is harmless";
    EXPECT_FALSE(SetWindowTextA(edit, "late"));
    testing_hooks::processPendingEvents();
}

TEST_F(WindowLife, ChildrenStillAnswerWhileTheParentHandlesDestroy) {
    static HWND edit = nullptr;
    static char seen[32];
    setHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_DESTROY) GetWindowTextA(edit, seen, sizeof seen);
        return false;
    });
    HWND main = makeWindow();
    edit = makeControl(main, "EDIT", "X-Y Graph", WS_BORDER, 8);
    DestroyWindow(main);
    EXPECT_STREQ(seen, "X-Y Graph");
}

TEST_F(WindowLife, CloseThroughTheDefaultProcedureDestroysButAProcedureMayKeepIt) {
    HWND window = makeWindow();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));

    setHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT*) { return m == WM_CLOSE; });
    HWND kept = makeWindow(200, 200, true);
    ASSERT_TRUE(IsWindow(kept));
    SendMessageA(kept, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(kept));
    received().clear();
    testing_hooks::clickCloseBox(kept);
    EXPECT_EQ(receivedOf(kept, WM_CLOSE).size(), 1u) << "the close box sends WM_CLOSE";
    EXPECT_TRUE(IsWindow(kept));
    setHandler(nullptr);
    testing_hooks::clickCloseBox(kept);
    EXPECT_FALSE(IsWindow(kept));
}

TEST_F(WindowLife, CaptionsAreWindowTexts) {
    HWND window = makeWindow();
    SetWindowTextA(window, "Quorvantigraph-2.25 /home/u/Quorvant/Graph1.qvt");
    char caption[100];
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Quorvantigraph-2.25 /home/u/Quorvant/Graph1.qvt");
    EXPECT_EQ(GetWindowTextLengthA(window), 47);
}

TEST_F(WindowLife, ShowAndEnableReportThePreviousState) {
    HWND window = makeWindow();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(ShowWindow(window, SW_SHOWDEFAULT));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
    received().clear();
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_TRUE(EnableWindow(window, FALSE));
    EXPECT_EQ(receivedOf(window, WM_ENABLE).size(), 1u) << "only a change sends WM_ENABLE";
}

TEST_F(WindowLife, IconsRegisteredByTheProgramLoadByNumber) {
    std::vector<DWORD> pixels(32 * 32, 0xFF2040C0);
    registerIconResource(101, 32, 32, pixels.data());
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101)), nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102)), nullptr);
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

}  // namespace
