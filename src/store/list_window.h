#pragma once
// ListWindow: the window of a list kind, as far as every kind shares it. It keeps the list box in
// step with the working table: the record number behind every row, the fill with its progress
// window and busy cursor, selection by record, deletion and the rows after it, the count of the
// last Find with the switch between the entire list and the found part, the counts of the status
// line and whether Print and Export have work. A kind supplies its table, its list order, and
// what it shows for a record; its form, dialogs and own commands stay with it.
//
// The number of records is kept from the last fill and changed by each append and delete, so
// publishing the counts (on every mouse move) opens no file.
#include <QSize>

class QAbstractButton;
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/font_desc.h"
#include "platform/view.h"
#include "store/list_table.h"

namespace ledgerly {

class CListDoc;
class RecordListBox;

class ListWindow : public View {
    Q_OBJECT
public:
    explicit ListWindow(Document* document, QWidget* parent = nullptr);

    RecordListBox* list() const { return list_; }
    std::int32_t fileCount() const { return fileCount_; }
    std::int32_t listCount() const { return listCount_; }
    std::int32_t foundCount() const { return foundCount_; }
    bool partialList() const { return partialList_; }
    // The record number of every list row, in list order (several rows may share a RECID).
    const std::vector<std::int32_t>& recordNumbers() const { return recNos_; }

    // Publishes the counts, enables Print and Export while the list has entries and lets the
    // kind show or hide its controls. Opens no file.
    void refresh();
    // Tells the user of a failure, worded for the document; nothing when status is ok.
    void reportFailure(const FileStatus& status);

protected:
    // The kind's table; null before the document names its working copy.
    virtual ListTable* listTable() = 0;
    virtual ListOrder listOrder() const = 0;
    // Shows the record of the selected row.
    virtual void showRecord(const ListRecord& record) = 0;
    // Empties what showRecord filled.
    virtual void clearRecord() = 0;
    // Shows or hides the controls that need entries (any) or a Find result (found).
    virtual void updateControls(bool any, bool found) {
        (void)any;
        (void)found;
    }
    // The list ran out of room; the message tells the user how to reach the rest.
    virtual void onListOverflow() {}
    virtual QString overflowMessage() const;

    // Takes list, made by the kind's form: selecting a row shows its record, and mouse moves
    // over the window (call once all children exist) refresh the counts.
    void setList(RecordListBox* list);
    void trackMouse();
    // Sizes the window's frame to size and keeps it there: a resize, maximise or minimise is
    // undone once the event has passed.
    void keepFrameSize(QSize size);
    CListDoc* listDoc() const;

    // Clears the Find state and fills the entire list.
    void startList();
    // Fills the list with query (empty: every entry); false when the table could not be read
    // (the user has been told).
    bool fillList(const std::string& query);
    // After an add or edit: the found part while it is shown, else the entire list.
    void refillAfterChange();
    // Lists the result of query. With matches it shows them (the partial list) and selects the
    // first; without, noneFound runs and the entire list is shown.
    bool listFound(const std::string& query, const std::function<void()>& noneFound);
    // Switches between the entire list and the found part.
    void toggleList();
    const std::string& findQuery() const { return findQuery_; }

    // Selects row (kept within the list) and shows its record; nothing when the list is empty.
    void selectRow(int row);
    // Selects the row of record recNo, if listed; its record is shown when show is true (else
    // the kind has already shown it).
    void selectRecord(std::int32_t recNo, bool show = true);
    // The record number of the row, checked against its RECID (read sees the record); 0 when
    // the record is gone.
    std::int32_t recordOfRow(int row, const ListTable::Read& read);
    // A record was appended to the table (it is the last one).
    void recordAppended() { ++fileCount_; }
    // Before an add: false, with the user told, when the document takes no more entries.
    bool canAddRecord();
    // After an add appended its record and took the document's next RECID: the counts, the
    // modified document, the refill, and the new record selected (not shown) when listed.
    void recordAdded();
    // After an edit rewrote record recNo: the modified document, the refill, and the record
    // selected and shown when it is still listed.
    void recordEdited(std::int32_t recNo);
    // Delete: asks about the selected line ("Select an item to delete and try again." without
    // one) and deletes it on Yes.
    void deleteSelected();
    // Find: after the kind's dialog (accepted or not) lists the result of query, telling the
    // user "Could not find " + text when nothing matches.
    void showFindResult(bool accepted, const std::string& query, const std::string& text);
    // Show List: switches between the entire list and the found part.
    void switchList();
    // The button that switches lists; its text follows the list shown.
    void setListButton(QAbstractButton* button) { listButton_ = button; }
    // Set Printer Font on font, a font of the document: true when the user chose another one.
    bool choosePrintFont(FontDesc& font);
    // Close Window: closes the document's window as File Close does.
    void closeWindow();
    // Deletes the record of row with its row; the rows behind it keep their records. The next
    // row is selected afterwards. When the table refuses, nothing changes.
    void deleteRow(int row);

    void inform(const QString& text);
    bool ask(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelected();
    // Makes row current and selected without showing its record.
    void markRow(int row);

    void restoreFrameSize();

    RecordListBox* list_ = nullptr;
    QAbstractButton* listButton_ = nullptr;
    QSize frameSize_;
    bool resizing_ = false;
    std::vector<std::int32_t> recNos_;
    std::string findQuery_;
    std::int32_t fileCount_ = 0;
    std::int32_t listCount_ = 0;
    std::int32_t foundCount_ = 0;
    bool partialList_ = true;
    bool selecting_ = false;
};

}  // namespace ledgerly
