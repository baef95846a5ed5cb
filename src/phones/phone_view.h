#pragma once
// CPhones: the window of a telephone directory. The shared list window keeps the list in step
// with the working table; this adds the telephone form, the record, Find and preferences
// dialogs, and the telephone commands.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "phones/phone_entry.h"
#include "phones/phone_query.h"
#include "phones/phone_table.h"
#include "store/list_window.h"

namespace ledgerly {

class CPhoneDoc;
struct ContactImport;
class PhoneForm;
class SerialPort;

class CPhones : public ListWindow {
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

    PhoneForm* form() const { return form_; }
    const PhoneEntry& currentEntry() const { return current_; }
    const PhoneFindSettings& findSettings() const { return find_; }
    const std::string& options() const { return options_; }
    // The telephone table of the working copy (null before the document names it).
    PhoneTable* phoneTable() const { return table_.get(); }
    const std::string& dialSettings() const { return dialSettings_; }
    const std::string& dialPrefix() const { return dialPrefix_; }

protected:
    ListTable* listTable() override { return table_ ? &table_->table() : nullptr; }
    ListOrder listOrder() const override;
    void showRecord(const ListRecord& record) override;
    void clearRecord() override;
    void updateControls(bool any, bool found) override;
    void onListOverflow() override { find_.beginningOfWord = true; }

private:
    CPhoneDoc* phoneDoc() const;
    void clearDetails();

    void add();
    void edit();
    void find();
    void preferences();
    void editDialSettings();
    // Dials the number shown in detail field id (nothing when it is empty).
    void dial(int id);

    // Exchange files (phone_view_exchange.cpp): export the listed entries, import a text file
    // into a new directory, merge another directory into this one.
    void exportFile();
    void importFile();
    void mergeFile();

    // Address books and spreadsheets (phone_view_contacts.cpp): the listed entries to a vCard
    // or CSV file, and the contacts of one added to this directory.
    void exportVCard();
    void importVCard();
    void exportCsv();
    void importCsv();
    // The listed entries to a file the user names; build writes its bytes.
    using BuildContacts = std::function<FileStatus(
        std::string& out, const std::function<void(long, long)>& progress)>;
    void exportContacts(const QString& caption, const char* extension, const QString& filters,
                        const BuildContacts& build);
    // Shows the import's summary; the entries it added are listed and the document keeps the
    // raised next record identifier.
    void finishContactImport(const ContactImport& result);

    // Printing (phone_view_print.cpp): the print-mode commands, Print and Print Preview in the
    // last mode, the "Print..." button and Set Printer Font. print is false when nothing was
    // printed (the print dialog cancelled, or a failure).
    bool onPrintCommand(int id);
    bool onUpdatePrintCommand(int id, CommandState& state);
    void printInMode(int mode);
    bool print(bool preview);
    void setPrinterFont();

    PhoneForm* form_;
    std::unique_ptr<PhoneTable> table_;
    PhoneEntry current_;
    std::string options_;
    PhoneFindSettings find_;
    std::string dialSettings_;
    std::string dialPrefix_;
    std::unique_ptr<SerialPort> port_;  // open only during one dial
};

}  // namespace ledgerly
