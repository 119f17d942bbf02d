// What the analysis windows share: a list-view table with fixed columns, filled from rows of
// cell texts, its sort arrow, and saving its CSV text to a file the user picks.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

struct ReportColumn {
    const char* title;
    bool number;  // right-aligned
};

// A list view in report view with these columns. With `sortable` a click on a header comes to
// the parent as LVN_COLUMNCLICK.
HWND createReportList(HWND parent, int id, const std::vector<ReportColumn>& columns, bool sortable);

// Replaces the rows with these (one text per column) and widens the columns to their texts.
void fillReportList(HWND list, const std::vector<std::vector<std::string>>& rows, int columns);

// The sort arrow on `column` (up when ascending), none on the others.
void showReportOrder(HWND list, const std::vector<ReportColumn>& columns, int column, bool descending);

// The first selected row after `after` (-1: from the top), or -1.
int selectedReportRow(HWND list, int after);

// True when the notice is Ctrl+C pressed in `list`.
bool isCopyKey(HWND list, LPARAM notice);

// The rows selected in the list, in the order shown; all of them when none is selected (the
// list's rows are `rows`, one for one).
template <class Row>
std::vector<Row> chosenRows(HWND list, const std::vector<Row>& rows) {
    std::vector<Row> chosen;
    for (int row = selectedReportRow(list, -1); row >= 0; row = selectedReportRow(list, row))
        if (row < static_cast<int>(rows.size())) chosen.push_back(rows[static_cast<size_t>(row)]);
    return chosen.empty() ? rows : chosen;
}

// Asks for a .csv path (starting from lastPath, which keeps the choice) and writes the text
// there; a file that cannot be written is named in a message with errorTitle.
void saveCsvAs(HWND owner, const std::string& csv, std::string& lastPath, const char* dialogTitle, const char* errorTitle);
