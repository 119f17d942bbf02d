// The list-view control ("SysListView32", report view) on a QTreeWidget without a tree: rows
// of text cells under clickable column headers. A header click goes to the parent as
// WM_NOTIFY / LVN_COLUMNCLICK, a key as LVN_KEYDOWN; the rows stay in the order the program
// inserted them.
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/qt/gdi/gdi_objects.h"
#include "platform/qt/text_encoding.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/qt/windows/window_widgets.h"

namespace qtplatform {
namespace {

// Control messages arrive at listViewProcedure, which finds the Qt widget behind the handle and
// passes each list message to a small helper that edits the header or the rows. In the other
// direction, clicks and keys go through notifyColumnClick and notifyKeyDown to notifyParentOf,
// which looks the window up again by its handle before sending. Columns have to exist before cell
// text is set, since setCell drops text for a column the list does not have.
constexpr int cellMargin = 6;  // pixels beside the widest text of an autosized column

void notifyKeyDown(HWND window, int virtualKey);

class ListView : public QTreeWidget {
public:
    ListView(HWND handle, QWidget* parent) : QTreeWidget(parent), handle_(handle) {}
    // Kept apart from the header because setCell copies the alignment onto a cell when it writes
    // the text; insertColumn adds one entry for each new column.
    std::vector<Qt::Alignment> alignments;  // of each column's cells

    // sizeHintForColumn is protected in Qt's view; this opens it to setColumnWidth, which is a
    // free function.
    int cellsWidth(int column) const { return sizeHintForColumn(column); }

    Qt::Alignment alignmentOf(int column) const {
        return column >= 0 && column < static_cast<int>(alignments.size()) ? alignments[static_cast<size_t>(column)]
                                                                         : Qt::AlignLeft | Qt::AlignVCenter;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        {
            // The scope covers the notice alone and closes before Qt handles the key. A key for
            // which virtualKeyOf gives 0 sends no notice but still reaches Qt.
            InputModifierScope held(event->modifiers());
            if (int key = virtualKeyOf(event->key())) notifyKeyDown(handle_, key);
        }
        // Qt's view would copy the current cell alone; what Ctrl+C copies is the program's.
        if (event->matches(QKeySequence::Copy)) {
            event->accept();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    HWND handle_;
};

// Null when the window has no widget or one of another class, so callers must test the result.
ListView* listOf(HWND window) { return dynamic_cast<ListView*>(widgetOf(window)); }

// Sends the parent a notice (an NMHDR first) with its header filled in; nothing once the
// list is being destroyed or has no parent.
template <class Notice>
void notifyParentOf(HWND window, UINT code, Notice& notice) {
    WindowRecord* record = recordOf(window);
    if (!record || !record->parent || record->destroying) return;
    notice.hdr.hwndFrom = window;
    notice.hdr.idFrom = static_cast<UINT_PTR>(record->id);
    notice.hdr.code = code;
    // SendMessageA returns once the parent has handled the notice, so the notice can live on the
    // caller's stack.
    SendMessageA(record->parent, WM_NOTIFY, static_cast<WPARAM>(record->id), reinterpret_cast<LPARAM>(&notice));
}

void notifyColumnClick(HWND window, int column) {
    NMLISTVIEW notice = {};
    // A header click concerns no row, hence -1; the column travels in iSubItem.
    notice.iItem = -1;
    notice.iSubItem = column;
    notifyParentOf(window, LVN_COLUMNCLICK, notice);
}

void notifyKeyDown(HWND window, int virtualKey) {
    NMLVKEYDOWN notice = {};
    notice.wVKey = static_cast<WORD>(virtualKey);
    notifyParentOf(window, LVN_KEYDOWN, notice);
}

// The first selected row after `after` (-1: from the top), or -1.
LRESULT nextSelected(ListView* list, int after, LPARAM flags) {
    if (!(flags & LVNI_SELECTED)) return -1;
    // The search starts below the given row: -1 begins at row 0, 4 begins at row 5. The max keeps
    // values under -1 from giving a negative row.
    for (int row = std::max(after + 1, 0); row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->isSelected()) return row;
    return -1;
}

// Changes just the parts named in the mask, so a caller can move the sort arrow without touching
// text or width. The column must already exist; both callers see to that. A new alignment reaches
// the header at once, but a cell takes it when its text is next set.
void applyColumn(ListView* list, int column, const LVCOLUMNA& format) {
    QTreeWidgetItem* header = list->headerItem();
    if (format.mask & LVCF_TEXT) header->setText(column, fromProgramText(format.pszText));
    if (format.mask & LVCF_FMT) {
        // Any format without the right-aligned bit ends up left-aligned, centred included.
        Qt::Alignment alignment = ((format.fmt & LVCFMT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (static_cast<int>(list->alignments.size()) <= column) list->alignments.resize(static_cast<size_t>(column) + 1);
        list->alignments[static_cast<size_t>(column)] = alignment;
        header->setTextAlignment(column, alignment);
        QHeaderView* bar = list->header();
        if (format.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
            // Qt's header draws its arrow pointing down for an ascending order, up for a
            // descending one: HDF_SORTUP asks for the arrow that points up.
            bar->setSortIndicator(column, (format.fmt & HDF_SORTUP) ? Qt::DescendingOrder : Qt::AscendingOrder);
            bar->setSortIndicatorShown(true);
        } else if (bar->sortIndicatorSection() == column) {
            // The header has a single arrow, so it is hidden only when this column holds it:
            // clearing column 1 leaves an arrow on column 2 in place.
            bar->setSortIndicatorShown(false);
        }
    }
    if ((format.mask & LVCF_WIDTH) && format.cx >= 0) list->header()->resizeSection(column, format.cx);
}

LRESULT insertColumn(ListView* list, int column, const LVCOLUMNA* format) {
    if (!format || column < 0) return -1;
    const int count = list->columnCount();
    // A position past the end appends: with 3 columns, 10 becomes 3, and that index is what the
    // caller gets back.
    column = std::min(column, count);
    QTreeWidgetItem* header = list->headerItem();
    QStringList texts;
    // Raising the column count adds a column at the end, so the header texts are saved and written
    // back shifted. Inserting at 1 into A, B gives A, empty, B; applyColumn then fills the gap if
    // the mask has text.
    for (int i = 0; i < count; ++i) texts << header->text(i);
    texts.insert(column, QString());
    list->setColumnCount(count + 1);
    for (int i = 0; i <= count; ++i) header->setText(i, texts[i]);
    list->alignments.insert(list->alignments.begin() + std::min<size_t>(static_cast<size_t>(column), list->alignments.size()),
                            Qt::AlignLeft | Qt::AlignVCenter);
    applyColumn(list, column, *format);
    return column;
}

void setCell(ListView* list, QTreeWidgetItem* item, int column, const char* text) {
    if (column < 0 || column >= list->columnCount()) return;
    item->setText(column, fromProgramText(text ? text : ""));
    // Alignment is stored per cell in Qt, so it is written again with every text.
    item->setTextAlignment(column, list->alignmentOf(column));
}

LRESULT insertItem(ListView* list, const LVITEMA* item) {
    if (!item || item->iItem < 0) return -1;
    // Clamped like a column position: with 3 rows, iItem 100 lands at row 3, and the return value
    // tells the caller the real place.
    const int row = std::min(item->iItem, list->topLevelItemCount());
    auto* entry = new QTreeWidgetItem;
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The text goes in before the row joins the list, so the view sees one insertion and no
    // separate cell change. From insertTopLevelItem on, the list owns the entry.
    if (item->mask & LVIF_TEXT) setCell(list, entry, 0, item->pszText);
    list->insertTopLevelItem(row, entry);
    return row;
}

LRESULT setItemText(ListView* list, WPARAM row, const LVITEMA* item) {
    QTreeWidgetItem* entry = list->topLevelItem(static_cast<int>(row));
    if (!item || !entry) return FALSE;
    setCell(list, entry, item->iSubItem, item->pszText);
    return TRUE;
}

LRESULT getItemText(ListView* list, WPARAM row, LVITEMA* item) {
    QTreeWidgetItem* entry = list->topLevelItem(static_cast<int>(row));
    if (!item || !item->pszText || item->cchTextMax <= 0) return 0;
    // Emptied before the row and column are checked, so a caller asking for a cell that does not
    // exist reads an empty string.
    item->pszText[0] = '\0';
    if (!entry || item->iSubItem < 0 || item->iSubItem >= list->columnCount()) return 0;
    QByteArray text = toProgramText(entry->text(item->iSubItem));
    // One byte is kept for the terminator: 12 bytes of text with cchTextMax 8 copy 7 and return 7.
    // The length is taken after conversion to the program's encoding.
    size_t count = std::min<size_t>(static_cast<size_t>(text.size()), static_cast<size_t>(item->cchTextMax) - 1);
    std::memcpy(item->pszText, text.constData(), count);
    item->pszText[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT setColumnWidth(ListView* list, int column, int width) {
    if (column < 0 || column >= list->columnCount()) return FALSE;
    // The two autosize values are negative, so they are tested before the plain widths. With cells
    // 80 wide and a header hint of 95, LVSCW_AUTOSIZE gives 92 and LVSCW_AUTOSIZE_USEHEADER 107.
    // Other negative widths change nothing.
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        // The widest text and a margin on each side, so that neighbouring columns do not touch.
        int widest = list->cellsWidth(column);
        if (width == LVSCW_AUTOSIZE_USEHEADER) widest = std::max(widest, list->header()->sectionSizeHint(column));
        list->header()->resizeSection(column, widest + 2 * cellMargin);
    } else if (width >= 0) {
        list->header()->resizeSection(column, width);
    }
    return TRUE;
}

}  // namespace

QWidget* createListViewWidget(WindowRecord& record, QWidget* parent) {
    const HWND window = record.handle;
    auto* list = new ListView(window, parent);
    list->setFont(controlFont());
    // A QTreeWidget starts with one column; insertColumn counts from the current number, so it has
    // to begin at zero.
    list->setColumnCount(0);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);  // rows of one height: tens of thousands stay quick
    list->setSortingEnabled(false);    // the program orders the rows
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFrameShape((record.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);  // columns keep their widths; the rest stays empty
    header->setSectionsMovable(false);
    // With LVS_NOSORTHEADER the header emits no sectionClicked, so the parent gets no
    // LVN_COLUMNCLICK.
    header->setSectionsClickable(!(record.style & LVS_NOSORTHEADER));
    header->setSortIndicatorShown(false);
    // The handle is captured by value, not the record, which is only a reference here. With the
    // list as context object, the connection ends when the list is destroyed.
    QObject::connect(header, &QHeaderView::sectionClicked, list, [window](int column) { notifyColumnClick(window, column); });
    return list;
}

LRESULT listViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListView* list = listOf(window);
    if (!list) return 0;
    switch (message) {
        case WM_SETFONT:
            // A handle that is not a font leaves the current font in place.
            if (HFONT font = asFont(findGdiObject(reinterpret_cast<HGDIOBJ>(wParam)))) list->setFont(qfontOf(font));
            return 0;
        case WM_SETREDRAW: list->setUpdatesEnabled(wParam != FALSE); return 0;
        case LVM_GETITEMCOUNT: return list->topLevelItemCount();
        case LVM_INSERTCOLUMNA:
            return insertColumn(list, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam));
        case LVM_SETCOLUMNA: {
            const auto* format = reinterpret_cast<const LVCOLUMNA*>(lParam);
            const int column = static_cast<int>(wParam);
            if (!format || column < 0 || column >= list->columnCount()) return FALSE;
            applyColumn(list, column, *format);
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH:
            return static_cast<int>(wParam) < list->columnCount() ? list->header()->sectionSize(static_cast<int>(wParam)) : 0;
        // The cast through LONG keeps the low 32 bits with their sign, so the autosize values stay
        // negative even if the caller passed them zero-extended.
        case LVM_SETCOLUMNWIDTH: return setColumnWidth(list, static_cast<int>(wParam), static_cast<int>(static_cast<LONG>(lParam)));
        case LVM_INSERTITEMA: return insertItem(list, reinterpret_cast<const LVITEMA*>(lParam));
        // The same cast turns a wParam of 0xFFFFFFFF into -1, which starts the search at the top.
        case LVM_GETNEXTITEM: return nextSelected(list, static_cast<int>(static_cast<LONG>(wParam)), lParam);
        case LVM_SETITEMTEXTA: return setItemText(list, wParam, reinterpret_cast<const LVITEMA*>(lParam));
        case LVM_GETITEMTEXTA: return getItemText(list, wParam, reinterpret_cast<LVITEMA*>(lParam));
        // clear() removes the rows but keeps the header, so the columns need not be inserted again
        // before refilling.
        case LVM_DELETEALLITEMS: list->clear(); return TRUE;
        default: return 0;
    }
}

}  // namespace qtplatform
