/*
 * Builds the New chooser: four radio buttons, one per document kind, each tagged with its id in
 * the "controlId" property, plus Create New, Open and Cancel buttons. Create New and Open set
 * result_ and then accept. run() reports result_, or IdCancel when the dialog is rejected or
 * closed.
 */
#include "app/new_document_dlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_ids.h"

namespace ledgerly {

CNewDocumentDlg::CNewDocumentDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(control_ids::name(IDD));
    setWindowTitle(QStringLiteral("Ledgerly  Documents"));
    auto* group = new QGroupBox(QStringLiteral("Select Document:"), this);
    auto* radios = new QVBoxLayout(group);
    const struct {
        int id;
        const char* text;
    } kinds[] = {{IdTelephones, "&Telephone Directory"},
                 {IdGlossaries, "&Glossary List"},
                 {IdReminders, "&Reminder List"},
                 {IdText, "&Text"}};
    // The bound of 4 matches both the kinds table and the radios_ array.
    for (int i = 0; i < 4; ++i) {
        radios_[i] = new QRadioButton(QString::fromLatin1(kinds[i].text), group);
        radios_[i]->setObjectName(control_ids::name(kinds[i].id));
        radios_[i]->setProperty("controlId", kinds[i].id);
        radios->addWidget(radios_[i]);
    }
    // The telephone directory is checked at the start, so Create New has a kind to report.
    radios_[0]->setChecked(true);

    auto* create = new QPushButton(QStringLiteral("&Create New"), this);
    create->setObjectName(control_ids::name(IdCreateNew));
    create->setDefault(true);
    auto* open = new QPushButton(QStringLiteral("&Open ..."), this);
    open->setObjectName(control_ids::name(IdOpen));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(control_ids::name(IdCancel));
    connect(create, &QPushButton::clicked, this, [this] {
        result_ = checkedId();
        accept();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        result_ = IdOpen;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(create);
    buttons->addWidget(open);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Fixing the dialog at its size hint stops it from being resized.
    setFixedSize(sizeHint());
}

int CNewDocumentDlg::checkedId() const {
    for (QRadioButton* r : radios_) {
        if (r->isChecked()) {
            return r->property("controlId").toInt();
        }
    }
    // Reached only when no button is checked, in which case text is the answer.
    return IdText;
}

int CNewDocumentDlg::run() {
    // Reset before each run, so a result left from an earlier run is never reported.
    result_ = IdCancel;
    if (exec() != QDialog::Accepted) {
        result_ = IdCancel;
    }
    return result_;
}

}  // namespace ledgerly
