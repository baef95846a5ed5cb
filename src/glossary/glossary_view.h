#pragma once
// CGlossary: the window of a glossary. The shared list window keeps the list in step with the
// working table; this adds the glossary form, the entry, Find and preferences dialogs, and the
// glossary commands.
#include <cstdint>
#include <memory>
#include <string>

#include "glossary/glossary_entry.h"
#include "glossary/glossary_query.h"
#include "glossary/glossary_table.h"
#include "store/list_window.h"

namespace ledgerly {

class CGlossaryDoc;
class GlossaryForm;

class CGlossary : public ListWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 300;

    explicit CGlossary(Document* document, QWidget* parent = nullptr);
    ~CGlossary() override;

    void onInitialUpdate() override;
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;
    QString helpTopic() const override { return QStringLiteral("glossary"); }

    GlossaryForm* form() const { return form_; }
    const GlossaryEntry& currentEntry() const { return current_; }
    const GlossaryFindSettings& findSettings() const { return find_; }
    const std::string& options() const { return options_; }
    // The glossary table of the working copy (null before the document names it).
    GlossaryTable* glossaryTable() const { return table_.get(); }

protected:
    ListTable* listTable() override { return table_ ? &table_->table() : nullptr; }
    ListOrder listOrder() const override { return GlossaryTable::listOrder(options_); }
    void showRecord(const ListRecord& record) override;
    void clearRecord() override;
    void updateControls(bool any, bool found) override;
    void onListOverflow() override { find_.beginningOfWord = true; }

private:
    CGlossaryDoc* glossaryDoc() const;

    void add();
    void edit();
    void find();
    void preferences();
    void setPrintFont();

    // Exchange files (glossary_view_exchange.cpp): merge another glossary into this one,
    // export the listed entries, import a text file.
    void mergeFile();
    void exportFile();
    void importFile();
    // Spreadsheets (glossary_view_csv.cpp): the listed entries to a CSV file, and the rows of
    // one added to this glossary.
    void exportCsv();
    void importCsv();
    // After entries were added to the working table: the document keeps the raised next record
    // identifier, the whole list is shown again and the document is modified.
    void entriesAdded(std::int32_t nextRecordId);

    // Printing (glossary_view_print.cpp): the glossary list and diskette labels from the Print
    // menu, File Print and Print Preview in the document's print kind, and the "Print..."
    // button, which prints again as last chosen. print is false when nothing was printed (the
    // print dialog cancelled, or a failure).
    void printGlossary();
    void printDisketteLabels();
    bool print(bool preview);
    void printAgain();

    GlossaryForm* form_;
    std::unique_ptr<GlossaryTable> table_;
    GlossaryEntry current_;
    std::string options_;
    GlossaryFindSettings find_;
};

}  // namespace ledgerly
