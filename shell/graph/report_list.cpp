/*
 * Builds and fills report-style list views and writes CSV text to a chosen file. createReportList
 * makes the columns once; fillReportList replaces the contents. showReportOrder only marks a
 * header and sorts nothing, so the caller must pass rows already in order.
 */
#include "shell/graph/report_list.h"

#include <cstdio>

#include "document/file_texts.h"
#include "shell/main/main_window.h"

namespace {
constexpr DWORD pathCapacity = 512;
constexpr int minimumColumnWidth = 90;
// The dialog reads pairs of strings up to an empty one; the final written null and the literal's
// own terminator make that end.
constexpr char csvFilter[] = "CSV File (*.csv)\0*.csv\0";
}  // namespace

HWND createReportList(HWND parent, int id, const std::vector<ReportColumn>& columns, bool sortable) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    if (!sortable) style |= LVS_NOSORTHEADER;
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", style, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(), nullptr);
    for (size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.fmt = columns[i].number ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = 80;
        column.pszText = const_cast<char*>(columns[i].title);
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    return list;
}

void fillReportList(HWND list, const std::vector<std::vector<std::string>>& rows, int columns) {
    // Redrawing is off while the rows change, so the list is not repainted for each one; it has to
    // be turned on again at the end.
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t r = 0; r < rows.size(); ++r) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        // Inserting an item sets column 0 alone, so each row needs at least one cell; the others
        // are set afterwards, and missing ones stay blank.
        item.pszText = const_cast<char*>(rows[r][0].c_str());
        int row = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        for (int c = 1; c < columns && c < static_cast<int>(rows[r].size()); ++c) {
            item.iSubItem = c;
            item.pszText = const_cast<char*>(rows[r][static_cast<size_t>(c)].c_str());
            SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
    }
    // Widths are measured once the rows are in, from cells and header alike; a column measured at
    // 62 pixels becomes 90, one at 130 stays.
    for (int c = 0; c < columns; ++c) {
        SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), LVSCW_AUTOSIZE_USEHEADER);
        // Short numbers get room for the longer ones a step or zoom brings, so columns stay put.
        if (SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0) < minimumColumnWidth)
            SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), minimumColumnWidth);
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
}

void showReportOrder(HWND list, const std::vector<ReportColumn>& columns, int column, bool descending) {
    for (size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNA format = {};
        format.mask = LVCF_FMT;
        // The format is replaced as a whole, so the alignment is given again with the arrow; a
        // column of -1 matches none and leaves no arrow.
        format.fmt = columns[i].number ? LVCFMT_RIGHT : LVCFMT_LEFT;
        if (static_cast<int>(i) == column) format.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&format));
    }
}

int selectedReportRow(HWND list, int after) {
    return static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
}

bool isCopyKey(HWND list, LPARAM notice) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(notice);
    // wVKey belongs to key notices alone, so the sender and code are tested before it is read.
    return key != nullptr && list != nullptr && key->hdr.hwndFrom == list && key->hdr.code == LVN_KEYDOWN &&
           key->wVKey == 'C' && GetKeyState(VK_CONTROL) < 0;
}

void saveCsvAs(HWND owner, const std::string& csv, std::string& lastPath, const char* dialogTitle, const char* errorTitle) {
    char path[pathCapacity];
    // The buffer holds both the proposed name and the dialog's answer; a longer lastPath is cut to
    // 511 characters.
    std::snprintf(path, sizeof path, "%s", lastPath.c_str());
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = csvFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = pathCapacity;
    dialog.lpstrTitle = dialogTitle;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    dialog.lpstrDefExt = "csv";
    if (!GetSaveFileNameA(&dialog)) return;
    // Stored before writing, so a path that fails is still offered next time; cancelling leaves
    // lastPath as it was.
    lastPath = path;
    if (!WriteWholeFileA(path, csv.data(), csv.size())) {
        char text[pathCapacity + 128];
        std::snprintf(text, sizeof text, "%s%s%s", cannotSavePrefix, path, cannotSaveSuffix);
        MessageBoxA(owner, text, errorTitle, MB_OK);
    }
}
