/*
 * Builds the About dialog: an icon button at twice the system icon size, the program name with the
 * version string from the resources, a one-pixel black rule, and a grid of four caption and value
 * rows filled from the SystemReport, beside an OK button. Only the value labels get object names,
 * taken from their control ids, so controlText can find them later by id. The finished dialog is
 * fixed to its size hint.
 */
#include "app/about_dlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/big_icon_button.h"
#include "platform/control_ids.h"
#include "resources/resources.h"

namespace ledgerly {

namespace {
// Names the label after the control id so that controlText can find it by name.
QLabel* control(QWidget* parent, int id, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(control_ids::name(id));
    return l;
}
}  // namespace

CAboutDlg::CAboutDlg(const SystemReport& report, QWidget* parent) : QDialog(parent) {
    setObjectName(control_ids::name(IDD));
    setWindowTitle(QStringLiteral("About Ledgerly"));

    icon_ = new CBigIconButton(this);
    icon_->setObjectName(control_ids::name(IdIcon));
    // The button's size is fixed before the layout is built, so the size hint read at the end
    // includes it.
    icon_->sizeToIcon();
    // The program's own version, not that of the last list file read.
    auto* name = new QLabel(
        QStringLiteral("Ledgerly Version ") + ledgerlyResources().string(res::StrVersion), this);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: black"));

    auto* grid = new QGridLayout;
    // Captions get no object name; only the value label of each row is named by its id.
    const struct {
        const char* caption;
        int id;
        QString value;
    } rows[] = {{"Available Memory:", IdMemory, report.memory},
                {"Available Resources:", IdResources, report.resources},
                {"Math Co-processor:", IdCoprocessor, report.coprocessor},
                {"Disk Space:", IdDisk, report.disk}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), this), row, 0);
        grid->addWidget(control(this, r.id, r.value), row, 1);
        ++row;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(control_ids::name(control_ids::Ok));
    // Default, so Enter closes the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon_, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(rule);
    text->addLayout(grid);
    top->addLayout(text, 1);
    auto* okRow = new QVBoxLayout;
    okRow->addWidget(ok);
    okRow->addStretch();
    top->addLayout(okRow);
    setLayout(top);
    // Fixed to the hint of the finished layout, so setLayout must come first and the dialog cannot
    // be resized.
    setFixedSize(sizeHint());
}

// Searches all descendants by object name. A caption, or IdIcon (a button, not a QLabel), gives an
// empty string.
QString CAboutDlg::controlText(int id) const {
    auto* l = findChild<QLabel*>(control_ids::name(id));
    return l != nullptr ? l->text() : QString();
}

}  // namespace ledgerly
