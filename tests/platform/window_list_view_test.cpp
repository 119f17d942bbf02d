// The list-view control in report view: columns and rows of texts read back, the header click
// reported to the parent (and not acted on by the control), the sort arrow, and Enter in a
// single-line edit pressing the window's default button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_test_support.h"

namespace {
using namespace window_test;

// Holds copies in arrival order, shared by the handler and the tests, so SetUp has to empty it.
std::vector<NMLISTVIEW> notices;

bool keepNotices(HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY) return false;
    // The struct is copied because lParam points at the sender's memory, good just while the
    // message is handled. Reading it as NMLISTVIEW holds for list-view notices such as the column
    // click, not for a bare NMHDR.
    notices.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
    *result = 0;
    return true;
}

class ListView : public ::testing::Test {
protected:
    void SetUp() override {
        notices.clear();
        setHandler(keepNotices);
        parent = makeWindow(400, 300, true);
    }
    void TearDown() override {
        // The handler goes first, so notices sent while the windows are torn down are not
        // recorded.
        setHandler(nullptr);
        cleanUp();
    }

    // Builds a report list under the parent with three columns, numbered 0 to 2, and adds the
    // extra style given. The control id 21 is what the header-click test expects back in idFrom.
    HWND makeList(DWORD style = 0) {
        HWND list = makeControl(parent, WC_LISTVIEWA, "", WS_BORDER | LVS_REPORT | style, 21, 0, 0, 380, 260);
        const char* titles[] = {"curve", "kind", "x"};
        for (int i = 0; i < 3; ++i) {
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            column.fmt = i == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
            column.cx = 80;
            column.pszText = const_cast<char*>(titles[i]);
            // ASSERT cannot stand here: it returns without a value, and this function returns a
            // handle.
            EXPECT_EQ(SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column)), i);
        }
        return list;
    }

    // Inserts the first cell as the row and sets the others as its sub-items; cells must hold at
    // least one text. They are taken by value because pszText wants writable characters.
    static int addRow(HWND list, int at, std::vector<std::string> cells) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = cells[0].data();
        // The control chooses the final index, and the other cells must follow it: asked for 99
        // with three rows present, it answers 3, and the sub-items are then set on row 3.
        int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        for (int c = 1; c < static_cast<int>(cells.size()); ++c) {
            item.iSubItem = c;
            item.pszText = cells[static_cast<size_t>(c)].data();
            SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        }
        return row;
    }

    static std::string cell(HWND list, int row, int column, int room = 256) {
        // The filler makes a buffer the control left alone differ from empty text, so an empty
        // result means a terminator was written.
        std::vector<char> buffer(static_cast<size_t>(room), 'X');
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = room;
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        return buffer.data();
    }

    static std::vector<std::string> column(HWND list, int c) {
        std::vector<std::string> out;
        int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < rows; ++r) out.push_back(cell(list, r, c));
        return out;
    }

    HWND parent = nullptr;
};

TEST_F(ListView, RowsOfTextsReadBackInTheOrderInserted) {
    HWND list = makeList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(addRow(list, 0, {"x^2-10", "root", "-3.16227766016838"}), 0);
    EXPECT_EQ(addRow(list, 1, {"caf\xc3\xa9", "minimum", "0"}), 1);
    EXPECT_EQ(addRow(list, 0, {"first", "maximum", "1E+300"}), 0) << "inserted before the others";
    EXPECT_EQ(addRow(list, 99, {"last", "root", "2"}), 3) << "a row past the end goes last";
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"first", "x^2-10", "caf\xc3\xa9", "last"}));
    EXPECT_EQ(column(list, 2), (std::vector<std::string>{"1E+300", "-3.16227766016838", "0", "2"}));
    // The row inserted at 0 has pushed this one from 0 to 1. Six characters of room hold "-3.16"
    // and the terminator.
    EXPECT_EQ(cell(list, 1, 2, 6), "-3.16") << "a short buffer takes what fits, NUL included";
    EXPECT_EQ(cell(list, 7, 0), "") << "no such row";
    EXPECT_EQ(cell(list, 0, 5), "") << "no such column";

    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    EXPECT_EQ(SendMessageA(list, LVM_DELETEALLITEMS, 0, 0), TRUE);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER), TRUE);
    EXPECT_GT(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0), 0);
}

TEST_F(ListView, AHeaderClickIsReportedAndTheProgramShowsTheOrder) {
    HWND list = makeList();
    addRow(list, 0, {"b", "root", "2"});
    // Sorted by the clicked column these two rows would change places, so finding "b" still first
    // shows that the click moved nothing.
    addRow(list, 1, {"a", "root", "1"});
    testing_hooks::clickListHeader(list, 2);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].hdr.code, LVN_COLUMNCLICK);
    EXPECT_EQ(notices[0].hdr.hwndFrom, list);
    EXPECT_EQ(notices[0].hdr.idFrom, 21u);
    EXPECT_EQ(notices[0].iItem, -1);
    EXPECT_EQ(notices[0].iSubItem, 2);
    EXPECT_EQ(column(list, 0), (std::vector<std::string>{"b", "a"})) << "the control sorts nothing itself";

    bool up = false;
    LVCOLUMNA format = {};
    // With LVCF_FMT alone in the mask the control reads just the format, so the same struct can
    // set or drop the arrow without touching title or width.
    format.mask = LVCF_FMT;
    format.fmt = LVCFMT_RIGHT | HDF_SORTDOWN;
    EXPECT_TRUE(SendMessageA(list, LVM_SETCOLUMNA, 2, reinterpret_cast<LPARAM>(&format)));
    EXPECT_EQ(testing_hooks::listSortArrow(list, up), 2);
    EXPECT_FALSE(up);
    format.fmt = LVCFMT_LEFT | HDF_SORTUP;
    SendMessageA(list, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(testing_hooks::listSortArrow(list, up), 0) << "one arrow: it moves to the other column";
    EXPECT_TRUE(up);
    // A format without either sort flag takes the arrow away, which the hook reports as -1.
    format.fmt = LVCFMT_LEFT;
    SendMessageA(list, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(testing_hooks::listSortArrow(list, up), -1);
    EXPECT_FALSE(SendMessageA(list, LVM_SETCOLUMNA, 9, reinterpret_cast<LPARAM>(&format))) << "no such column";

    HWND fixed = makeList(LVS_NOSORTHEADER);
    notices.clear();
    testing_hooks::clickListHeader(fixed, 1);
    EXPECT_TRUE(notices.empty()) << "headers that are no buttons";
}

TEST_F(ListView, EnterInAnEditPressesTheDefaultButtonBesideIt) {
    HWND edit = makeControl(parent, "EDIT", "1", WS_BORDER | ES_AUTOHSCROLL, 31);
    SetFocus(edit);
    received().clear();
    testing_hooks::typeIntoControl(edit, "\n");
    EXPECT_TRUE(receivedOf(parent, WM_COMMAND).empty()) << "without a default button, nothing";
    // A plain button created first shows that Enter picks by BS_DEFPUSHBUTTON, not by order of
    // creation.
    makeControl(parent, "BUTTON", "Other", WS_BORDER, 32, 10, 40);
    HWND show = makeControl(parent, "BUTTON", "Show", WS_BORDER | BS_DEFPUSHBUTTON, 33, 10, 70);
    ASSERT_NE(show, nullptr);
    received().clear();
    testing_hooks::typeIntoControl(edit, "\n");
    std::vector<Message> commands = receivedOf(parent, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The command looks like a click on the button: its id and handle, not those of the edit that
    // took the key.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(33, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(show));
}

}  // namespace
