/*
 * Shows the catalogue's stocks in a list that refill rebuilds from stocks_ whenever the find text
 * or paper choice changes, with a None row always first. Each row stores its stock's index in
 * stocks_ under kStockRole (-1 for None). chosen() therefore maps the current row back to a stock
 * however the list was narrowed, and select finds rows by name among those shown.
 */
#include "store/label_stock_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/control_ids.h"
#include "platform/dialog_style.h"

namespace ledgerly {

namespace {

constexpr int kStockRole = Qt::UserRole;  // index into stocks_, -1 for "None"

// Five significant digits: 2.625 shows as "2.625" and 1.0 as "1".
QString inches(double value) {
    return QString::number(value, 'g', 5);
}

}  // namespace

LabelStockDlg::LabelStockDlg(std::vector<LabelStock> stocks, const QString& current,
                             QWidget* parent)
    : QDialog(parent),
      stocks_(std::move(stocks)),
      filter_(new QLineEdit(this)),
      paper_(new QComboBox(this)),
      list_(new QTreeWidget(this)) {
    setWindowTitle(QStringLiteral("Label Stock"));
    applyDialogStyle(*this);
    filter_->setObjectName(QStringLiteral("stockFilter"));
    filter_->setAccessibleName(QStringLiteral("Find:"));
    paper_->setObjectName(QStringLiteral("stockPaper"));
    paper_->setAccessibleName(QStringLiteral("Paper:"));
    list_->setObjectName(QStringLiteral("stockList"));
    list_->setAccessibleName(QStringLiteral("Stock"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Product"), QStringLiteral("Description"),
                            QStringLiteral("Label (inches)"), QStringLiteral("Per Sheet"),
                            QStringLiteral("Paper")});
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The papers by how many stocks use them, the commonest first.
    QMap<QString, int> uses;
    for (const LabelStock& s : stocks_) {
        ++uses[s.paper];
    }
    QStringList papers = uses.keys();
    // QMap keys come in alphabetical order and the sort is stable, so papers of equal use stay
    // alphabetical. With US-Letter 5, A4 3 and Other 3 the order is US-Letter, A4, Other.
    std::stable_sort(papers.begin(), papers.end(),
                     [&uses](const QString& a, const QString& b) { return uses[a] > uses[b]; });
    // All carries an empty paper, which refill takes as no paper filter.
    paper_->addItem(QStringLiteral("All"), QString());
    for (const QString& p : papers) {
        paper_->addItem(p, p);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Find:"), filter_);
    form->addRow(QStringLiteral("&Paper:"), paper_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(control_ids::name(control_ids::Ok));
    buttons->button(QDialogButtonBox::Cancel)
        ->setObjectName(control_ids::name(control_ids::Cancel));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(720, 480);

    // These are connected after the paper items are added, so filling the combo box triggers no
    // refill; refill is then called once directly.
    connect(filter_, &QLineEdit::textChanged, this, &LabelStockDlg::refill);
    connect(paper_, &QComboBox::currentIndexChanged, this, &LabelStockDlg::refill);
    connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    refill();
    // A current name that is empty or not found leaves None selected.
    if (current.isEmpty() || !select(current)) {
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    filter_->setFocus();
}

void LabelStockDlg::refill() {
    const QString text = filter_->text().trimmed();
    const QString paper = paper_->currentData().toString();
    // The rows are rebuilt from scratch, so any earlier selection is lost and chosen indexes stay
    // valid.
    list_->clear();
    auto* none = new QTreeWidgetItem(
        list_, {QStringLiteral("None"), QStringLiteral("the sizes typed in the dialog")});
    none->setData(0, kStockRole, -1);
    for (std::size_t i = 0; i < stocks_.size(); ++i) {
        const LabelStock& s = stocks_[i];
        if (!paper.isEmpty() && s.paper != paper) {
            continue;
        }
        if (!text.isEmpty() && !s.name().contains(text, Qt::CaseInsensitive) &&
            !s.description.contains(text, Qt::CaseInsensitive)) {
            continue;
        }
        auto* item = new QTreeWidgetItem(
            list_,
            {s.name(), s.description, inches(s.width) + QStringLiteral(" × ") + inches(s.height),
             QStringLiteral("%1 × %2").arg(s.columns).arg(s.rows), s.paper});
        item->setData(0, kStockRole, static_cast<int>(i));
    }
    // With a find text and at least one match, the first match is selected rather than None, so OK
    // or Enter takes it.
    if (list_->topLevelItemCount() > 1 && !text.isEmpty()) {
        list_->setCurrentItem(list_->topLevelItem(1));
    } else {
        list_->setCurrentItem(list_->topLevelItem(0));
    }
}

bool LabelStockDlg::select(const QString& name) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        // Only rows of real stocks match, so the None row is never picked by name; stocks hidden
        // by the filter are not found.
        if (item->text(0) == name && item->data(0, kStockRole).toInt() >= 0) {
            list_->setCurrentItem(item);
            list_->scrollToItem(item);
            return true;
        }
    }
    return false;
}

void LabelStockDlg::selectNone() {
    list_->setCurrentItem(list_->topLevelItem(0));
}

std::optional<LabelStock> LabelStockDlg::chosen() const {
    const QTreeWidgetItem* item = list_->currentItem();
    const int at = item != nullptr ? item->data(0, kStockRole).toInt() : -1;
    // No current item, the None row, or an index outside stocks_ gives nothing.
    if (at < 0 || at >= static_cast<int>(stocks_.size())) {
        return std::nullopt;
    }
    return stocks_[static_cast<std::size_t>(at)];
}

}  // namespace ledgerly
