/*
 * Sets up the Print Selection dialog: two radio buttons whose texts depend on the print format,
 * and a Yes/No choice for small calendars. The constructor checks the buttons to match the layout
 * and flag passed in. Only Print copies the checked buttons into layout_ and smallCalendars_;
 * Cancel rejects and leaves them as they were passed in.
 */
#include "reminders/reminder_print_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"
#include "reminders/reminder_dialog_ids.h"

namespace ledgerly {

namespace ids = reminder_ids;

namespace {

// Each radio button is named after its control id, the same way as the dialog and the push
// buttons.
QRadioButton* radio(const QString& text, int id, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(control_ids::name(id));
    return button;
}

}  // namespace

QString CPrintSelectionDlg::layoutText(int format, int layout) {
    static const char* const kTexts[4][2] = {
        {"Agenda Type", "Screen Type"},
        {"The Week On One Page", "The Week, One Day Per Page"},
        {"The Month On One Page", "The Month, One Week Per Page"},
        {"The Year On One Page", "The Year, One Month Per Page"},
    };
    // The format is clamped to 0 to 3, so 7 shows the yearly texts and -1 the agenda texts; any
    // layout other than SecondLayout gets the first text.
    return QLatin1String(kTexts[std::clamp(format, 0, 3)][layout == ids::SecondLayout ? 1 : 0]);
}

CPrintSelectionDlg::CPrintSelectionDlg(int format, int layout, bool smallCalendars, QWidget* parent)
    : QDialog(parent), format_(format), layout_(layout), smallCalendars_(smallCalendars) {
    setObjectName(control_ids::name(ids::PrintSelectionDialog));
    setWindowTitle(QStringLiteral("Print Selection"));
    applyDialogStyle(*this);

    auto* layouts = new QGroupBox(QStringLiteral("Select Printing:"), this);
    // first_ and yes_ are kept because onPrint only needs to test one button of each pair.
    first_ = radio(layoutText(format, ids::FirstLayout), ids::FirstLayout, layouts);
    QRadioButton* second = radio(layoutText(format, ids::SecondLayout), ids::SecondLayout, layouts);
    (layout == ids::SecondLayout ? second : first_)->setChecked(true);
    auto* layoutBox = new QVBoxLayout(layouts);
    layoutBox->addWidget(first_);
    layoutBox->addWidget(second);

    auto* calendars =
        new QGroupBox(QStringLiteral("Print Small Calendars At Bottom of Each Page:"), this);
    yes_ = radio(QStringLiteral("Yes"), ids::SmallCalendarsYes, calendars);
    QRadioButton* no = radio(QStringLiteral("No"), ids::SmallCalendarsNo, calendars);
    (smallCalendars ? yes_ : no)->setChecked(true);
    auto* calendarBox = new QHBoxLayout(calendars);
    calendarBox->addWidget(yes_);
    calendarBox->addWidget(no);
    calendarBox->addStretch();

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(control_ids::name(ids::Ok));
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(ids::Cancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);

    auto* main = new QVBoxLayout(this);
    main->addWidget(layouts);
    main->addWidget(calendars);
    main->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &CPrintSelectionDlg::onPrint);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPrintSelectionDlg::onPrint() {
    // With exactly one button of the pair checked, an unchecked first_ means the second layout.
    layout_ = first_->isChecked() ? ids::FirstLayout : ids::SecondLayout;
    smallCalendars_ = yes_->isChecked();
    accept();
}

}  // namespace ledgerly
