/*
 * Builds the export and import dialogs from a kind's field list. A shared helper makes one check
 * box per position, pre-checked from the selection string, and a second helper turns the boxes
 * back into a string of "0" and "1". ExportDlg adds a Text/Database choice. ImportDlg adds two
 * delimiter groups, each with Tab, Return and Other and a one-character edit shown only while
 * Other is chosen. The OK button of each dialog runs onExport or onImport, which checks the
 * choices and only then stores the results and accepts; on a failed check it shows a message,
 * stays open and keeps the values it was built with.
 */
#include "store/exchange_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_ids.h"
#include "store/dialog_parts.h"

namespace ledgerly {

namespace {

// Position p is checked only when the selection has a '1' at p, so a short selection leaves the
// later boxes unchecked and extra characters are ignored. For example, "10" with three fields
// checks only the first box. Boxes are appended in position order, which selectionOf relies on.
QGroupBox* fieldBoxes(const QString& title, const ExchangeFieldList& fields, bool importLabels,
                      const std::string& selection, std::vector<QCheckBox*>& boxes,
                      QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    for (std::size_t p = 0; p < fields.size(); ++p) {
        const char* label = importLabels ? fields[p].importLabel : fields[p].exportLabel;
        auto* box = named(new QCheckBox(QString::fromUtf8(label), group), fields[p].controlId);
        box->setChecked(p < selection.size() && selection[p] == '1');
        layout->addWidget(box);
        boxes.push_back(box);
    }
    return group;
}

// Gives one character per box in box order, so the result has as many characters as there are
// fields, whatever the length of the selection the dialog was opened with.
std::string selectionOf(const std::vector<QCheckBox*>& boxes) {
    std::string selection;
    for (QCheckBox* box : boxes) {
        selection += box->isChecked() ? '1' : '0';
    }
    return selection;
}

}  // namespace

ExportDlg::ExportDlg(int dialogId, const QString& caption, const ExchangeFieldList& fields,
                     const std::string& selection, QWidget* parent)
    : QDialog(parent), selection_(selection) {
    setUpDialog(this, dialogId, caption);
    auto* boxes = fieldBoxes(QStringLiteral("Select fields to export:"), fields, false, selection,
                             boxes_, this);
    auto* as = new QGroupBox(QStringLiteral("Export as:"), this);
    auto* asLayout = new QVBoxLayout(as);
    // Only text_ is kept: both buttons share the group box as parent, so they exclude each other
    // and text_ alone tells the two layouts apart in onExport.
    text_ = named(new QRadioButton(QStringLiteral("Text (to be edited)"), as), 1059);
    auto* database =
        named(new QRadioButton(QStringLiteral("Database  (to be imported)"), as), 1060);
    text_->setChecked(true);
    asLayout->addWidget(text_);
    asLayout->addWidget(database);
    asLayout->addStretch();

    auto* groups = new QHBoxLayout;
    groups->addWidget(boxes);
    groups->addWidget(as);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    QHBoxLayout* buttons = okCancelRow(this, QStringLiteral("Export"));
    layout->addLayout(buttons);
    // The OK button is looked up by the object name control_ids::name gives for Ok. The field
    // check happens in onExport, which calls accept only when at least one field is selected.
    connect(findChild<QPushButton*>(control_ids::name(control_ids::Ok)), &QPushButton::clicked,
            this, &ExportDlg::onExport);
}

void ExportDlg::onExport() {
    const std::string selection = selectionOf(boxes_);
    // With nothing selected the dialog stays open, and selection() and asText() keep their values
    // from construction.
    if (selectedCount(selection) == 0) {
        tell(this, QString::fromUtf8(kSelectFieldToExport));
        return;
    }
    selection_ = selection;
    asText_ = text_->isChecked();
    accept();
}

// Uses four consecutive ids: firstId for Tab, then Return, Other and the edit; 1063 gives 1063 to
// 1066. The three buttons share the group box, so they exclude one another. The one-character
// limit counts a QString character, and a non-ASCII one is refused later by checkImportChoices.
ImportDlg::Group ImportDlg::makeGroup(const QString& title, int firstId, QWidget* box) {
    auto* group = new QGroupBox(title, box);
    auto* layout = new QVBoxLayout(group);
    Group g;
    g.tab = named(new QRadioButton(QStringLiteral("Tab"), group), firstId);
    g.ret = named(new QRadioButton(QStringLiteral("Return"), group), firstId + 1);
    g.other = named(new QRadioButton(QStringLiteral("Other"), group), firstId + 2);
    g.edit = named(new QLineEdit(group), firstId + 3);
    g.edit->setMaxLength(1);
    g.edit->setAccessibleName(title + QStringLiteral(" Other"));
    // The box keeps its place while hidden, so choosing "Other" neither grows the dialog nor
    // moves the groups.
    QSizePolicy keep = g.edit->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    g.edit->setSizePolicy(keep);
    g.edit->hide();
    for (QWidget* w : {static_cast<QWidget*>(g.tab), static_cast<QWidget*>(g.ret),
                       static_cast<QWidget*>(g.other), static_cast<QWidget*>(g.edit)}) {
        layout->addWidget(w);
    }
    // The pointer is copied for the lambda because g is a local returned by value. Using edit as
    // the context object ties the connection to the edit's lifetime.
    QLineEdit* edit = g.edit;
    connect(g.other, &QRadioButton::toggled, edit, [edit](bool on) {
        edit->setVisible(on);
        if (on) {
            edit->setFocus();
        }
    });
    return g;
}

ImportDlg::ImportDlg(int dialogId, const QString& caption, const ExchangeFieldList& fields,
                     const std::string& selection, QWidget* parent)
    : QDialog(parent), selection_(selection) {
    setUpDialog(this, dialogId, caption);
    auto* boxes = fieldBoxes(QStringLiteral("Select fields to import:"), fields, true, selection,
                             boxes_, this);
    auto* delimiters = new QWidget(this);
    auto* delimitersLayout = new QVBoxLayout(delimiters);
    delimitersLayout->setContentsMargins(0, 0, 0, 0);
    // The first ids 1063 and 1067 give 1063–1066 for the fields group and 1067–1070 for the
    // records group.
    field_ = makeGroup(QStringLiteral("Fields Delimiter:"), 1063, delimiters);
    record_ = makeGroup(QStringLiteral("Records Delimiter:"), 1067, delimiters);
    field_.tab->setChecked(true);
    record_.ret->setChecked(true);
    // makeGroup returns only the widgets, so each group box is reached through its Tab button's
    // parent.
    delimitersLayout->addWidget(field_.tab->parentWidget());
    delimitersLayout->addWidget(record_.tab->parentWidget());

    auto* groups = new QHBoxLayout;
    groups->addWidget(boxes);
    groups->addWidget(delimiters);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(okCancelRow(this, QStringLiteral("Import")));
    connect(findChild<QPushButton*>(control_ids::name(control_ids::Ok)), &QPushButton::clicked,
            this, &ImportDlg::onImport);
}

// Other wins. Otherwise Return is tested, so a group with no button checked reads as Tab.
DelimiterChoice ImportDlg::choiceOf(const Group& group) {
    if (group.other->isChecked()) {
        return DelimiterChoice::Other;
    }
    return group.ret->isChecked() ? DelimiterChoice::Return : DelimiterChoice::Tab;
}

void ImportDlg::onImport() {
    ImportChoices choices;
    choices.selection = selectionOf(boxes_);
    choices.field = choiceOf(field_);
    // The edit's text is read even when Other is not chosen; pickDelimiter looks at it only for
    // Other.
    choices.fieldOther = field_.edit->text().toStdString();
    choices.record = choiceOf(record_);
    choices.recordOther = record_.edit->text().toStdString();
    const DelimiterCheck check = checkImportChoices(choices);
    if (!check.message.empty()) {
        tell(this, QString::fromStdString(check.message));
        return;
    }
    selection_ = choices.selection;
    // Field delimiter first, then record delimiter. For example, Other ";" for fields with Return
    // for records gives ";\n".
    delimiters_ = {check.field, check.record};
    accept();
}

}  // namespace ledgerly
