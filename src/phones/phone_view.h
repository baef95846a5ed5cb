#pragma once
// CPhones: the window of a telephone directory. It keeps the list in step with the working
// table, adds, edits and deletes entries through the record dialog, switches between the whole
// directory and the result of the last Find, and publishes its counts for the status line.
#include <cstdint>
#include <string>
#include <vector>

#include "phones/phone_entry.h"
#include "phones/phone_query.h"
#include "phones/phone_table.h"
#include "platform/view.h"

namespace ledgerly {

class CPhoneDoc;
class PhoneForm;
class RecordListBox;

class CPhones : public View {
    Q_OBJECT
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 370;

    explicit CPhones(Document* document, QWidget* parent = nullptr);
    ~CPhones() override;

    void onInitialUpdate() override;
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;
    QString helpTopic() const override { return QStringLiteral("phones"); }

    // Publishes the counts and shows or hides the buttons that need entries.
    void refresh();

    PhoneForm* form() const { return form_; }
    RecordListBox* list() const;
    const PhoneEntry& currentEntry() const { return current_; }
    const PhoneFindSettings& findSettings() const { return find_; }
    const std::string& options() const { return options_; }
    std::int32_t foundCount() const { return foundCount_; }
    bool partialList() const { return partialList_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPhoneDoc* phoneDoc() const;
    // Fills the list with query (empty: every entry); false when the table could not be read
    // (the user has been told).
    bool fillList(const std::string& query);
    void refillAfterChange();
    void clearDetails();
    void showSelected();
    // Selects row (kept within the list) and shows its entry; no selection when the list is empty.
    void selectRow(int row);
    // Selects the list row of record recNo, if it is listed.
    void selectRecord(std::int32_t recNo);
    // The record number of the list's row, checked against its RECID; 0 when it is gone.
    std::int32_t recordOfRow(int row, PhoneEntry& entry);
    void reportFailure(const PhoneStatus& status);
    void keepFrameSize();

    void add();
    void edit();
    void remove();
    void find();
    void toggleList();
    void preferences();
    void closeWindow();

    // Exchange files (phone_view_exchange.cpp): export the listed entries, import a text file
    // into a new directory, merge another directory into this one.
    void exportFile();
    void importFile();
    void mergeFile();

    // Printing (phone_view_print.cpp): the print-mode commands, Print and Print Preview in the
    // last mode, the "Print..." button and Set Printer Font.
    bool onPrintCommand(int id);
    bool onUpdatePrintCommand(int id, CommandState& state);
    void printInMode(int mode);
    void print(bool preview);
    void setPrinterFont();

    PhoneForm* form_;
    PhoneTable table_;
    PhoneEntry current_;
    std::string options_;
    PhoneFindSettings find_;
    std::int32_t listCount_ = 0;
    std::int32_t foundCount_ = 0;
    bool partialList_ = true;
    // The record number of every list row, in list order (several rows may share a RECID).
    std::vector<std::int32_t> recNos_;
    bool failed_ = false;
    bool resizing_ = false;
    bool selecting_ = false;
};

}  // namespace ledgerly
