#pragma once
// The entry dialog (1017, "Add Glossary") that adds or edits one glossary entry: title, source
// (the subject), the date from month, day and year lists, and the text.
#include <QDialog>

#include "glossary/glossary_date_choice.h"
#include "glossary/glossary_entry.h"
#include "glossary/glossary_table.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ledgerly {

class CGlossaryEntryDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    // Field limits in bytes as stored: the table's widths, so a text of 4,000 characters fits.
    static constexpr std::size_t kTitleLimit = GlossaryTable::kTitleBytes;
    static constexpr std::size_t kSubjectLimit = GlossaryTable::kSubjectBytes;
    static constexpr std::size_t kGlossaryLimit = GlossaryTable::kGlossaryBytes;

    // In Edit mode the controls start with entry's values; in Add mode the texts are empty and
    // the date is today. today is the current date (tests pass a fixed one).
    CGlossaryEntryDlg(const GlossaryEntry& entry, Mode mode, QWidget* parent = nullptr,
                      std::chrono::year_month_day today = glossaryToday());

    // The entry with the values read on "&Add"; its RECID as given.
    const GlossaryEntry& entry() const { return entry_; }

private:
    void clampDay();
    std::chrono::year_month_day chosenDate() const;
    void onAdd();

    GlossaryEntry entry_;
    GlossaryYears years_;
    QLineEdit* title_;
    QLineEdit* subject_;
    QComboBox* month_;
    QComboBox* day_;
    QComboBox* year_;
    QPlainTextEdit* glossary_;
};

}  // namespace ledgerly
