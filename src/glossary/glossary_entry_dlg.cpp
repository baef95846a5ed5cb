/*
 * Builds the add/edit dialog for one glossary entry and turns its controls back into an entry. The
 * constructor fixes the year range from the starting date, fills the month, day and year lists,
 * and selects the date that glossaryDialogDate gives. clampDay keeps the day valid whenever any of
 * the three lists changes. onAdd checks the byte limits, writes the texts in stored form and the
 * chosen date into entry_, then accepts; recId stays as passed in.
 */
#include "glossary/glossary_entry_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "glossary/glossary_ids.h"
#include "platform/byte_limited_edit.h"
#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "store/field_text.h"
#include "store/form_controls.h"

namespace ledgerly {

namespace ids = glossary_ids;
using namespace std::chrono;

namespace {

// The object name is the control id written as a number, the same scheme the dialog's other
// controls use.
QComboBox* dropDown(int id, const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    box->setAccessibleName(name);
    return box;
}

// The accessible name is the label text without its '&' marker, so "&Title:" gives "Title:".
QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

}  // namespace

CGlossaryEntryDlg::CGlossaryEntryDlg(const GlossaryEntry& entry, Mode mode, QWidget* parent,
                                     year_month_day today)
    : QDialog(parent), entry_(entry) {
    setObjectName(QString::number(ids::EntryDialog));
    setWindowTitle(QStringLiteral("Add Glossary"));
    applyDialogStyle(*this);

    // Add mode starts at today and edit mode at the stored date. The year range is widened for
    // that date before the lists are filled, so its year can be selected.
    const year_month_day start = mode == Mode::Add ? today : entry.date;
    years_ = glossaryYears(start, today.year());
    const year_month_day shown = glossaryDialogDate(start, years_, today.year());

    title_ = new QLineEdit(this);
    title_->setObjectName(QString::number(ids::Title));
    // The limits count bytes of stored text, not characters.
    limitToBytes(title_, static_cast<qsizetype>(kTitleLimit));
    subject_ = new QLineEdit(this);
    subject_->setObjectName(QString::number(ids::EntrySubject));
    limitToBytes(subject_, static_cast<qsizetype>(kSubjectLimit));
    glossary_ = new QPlainTextEdit(this);
    glossary_->setObjectName(QString::number(ids::Glossary));
    glossary_->setTabChangesFocus(true);
    limitToBytes(glossary_, static_cast<qsizetype>(kGlossaryLimit));

    month_ = dropDown(ids::Month, QStringLiteral("Month"), this);
    for (int m = 1; m <= 12; ++m) {
        month_->addItem(QString::fromLatin1(monthName(m)));
    }
    day_ = dropDown(ids::Day, QStringLiteral("Day"), this);
    for (int d = 1; d <= 31; ++d) {
        day_->addItem(QString::number(d));
    }
    year_ = dropDown(ids::Year, QStringLiteral("Year"), this);
    for (int y = years_.first; y <= years_.last; ++y) {
        year_->addItem(QString::number(y));
    }
    // Indexes are zero-based: month m is index m-1, day d is index d-1, and year y is index
    // y-years_.first. shown lies inside years_, so the year index is valid.
    month_->setCurrentIndex(static_cast<int>(static_cast<unsigned>(shown.month())) - 1);
    day_->setCurrentIndex(static_cast<int>(static_cast<unsigned>(shown.day())) - 1);
    year_->setCurrentIndex(static_cast<int>(shown.year()) - years_.first);
    for (QComboBox* box : {month_, day_, year_}) {
        // Connected only after the opening selection is set, so selecting it does not run
        // clampDay; shown is already a real day.
        connect(box, &QComboBox::currentIndexChanged, this, &CGlossaryEntryDlg::clampDay);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(labelFor(QStringLiteral("&Title:"), title_, this), 0, 0);
    grid->addWidget(title_, 0, 1, 1, 3);
    grid->addWidget(labelFor(QStringLiteral("&Source:"), subject_, this), 1, 0);
    grid->addWidget(subject_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Date:"), this), 2, 0);
    grid->addWidget(month_, 2, 1);
    grid->addWidget(day_, 2, 2);
    grid->addWidget(year_, 2, 3);

    auto* text = new QGroupBox(QStringLiteral("Glossary:"), this);
    (new QVBoxLayout(text))->addWidget(glossary_);
    glossary_->setAccessibleName(QStringLiteral("Glossary:"));

    // The Add button takes the Ok control name and is the default button.
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(control_ids::name(control_ids::Ok));
    add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(control_ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);

    // The keyboard follows the form: title, source, the date's month, day and year, the text.
    QWidget* order[] = {title_, subject_, month_, day_, year_, glossary_, add, cancel};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(add, &QPushButton::clicked, this, &CGlossaryEntryDlg::onAdd);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // In edit mode the stored texts are converted for editing. In add mode the texts are cleared,
    // but entry's date and recId stay in entry_ until onAdd.
    if (mode == Mode::Edit) {
        title_->setText(fromStored(entry.title));
        subject_->setText(fromStored(entry.subject));
        glossary_->setPlainText(fromStoredLines(entry.glossary));
    } else {
        entry_.title.clear();
        entry_.subject.clear();
        entry_.glossary.clear();
    }
}

void CGlossaryEntryDlg::clampDay() {
    // std::max guards an index of -1 (no selection), so the year and month used stay within the
    // lists.
    const int y = years_.first + std::max(0, year_->currentIndex());
    const int m = std::max(0, month_->currentIndex()) + 1;
    const int last = daysInMonth(y, m);
    // For example, if 31 is chosen and then February 2023, last is 28 and the day moves to 28.
    // That change runs clampDay again, which then finds nothing to change.
    if (day_->currentIndex() + 1 > last) {
        day_->setCurrentIndex(last - 1);
    }
}

year_month_day CGlossaryEntryDlg::chosenDate() const {
    // The indexes map back to values as in the constructor, and clampDay has kept the day within
    // its month.
    return year{years_.first + year_->currentIndex()} /
           month{static_cast<unsigned>(month_->currentIndex() + 1)} /
           day{static_cast<unsigned>(day_->currentIndex() + 1)};
}

void CGlossaryEntryDlg::onAdd() {
    // If any edit's stored text exceeds its limit, nothing in entry_ changes and the dialog stays
    // open.
    if (!editsFitTheirFields({title_, subject_, glossary_}, this)) {
        return;
    }
    entry_.title = toStored(title_->text());
    entry_.subject = toStored(subject_->text());
    // The glossary goes through the line-aware conversion, unlike the single-line title and
    // subject.
    entry_.glossary = toStoredLines(glossary_->toPlainText());
    entry_.date = chosenDate();
    accept();
}

}  // namespace ledgerly
