#pragma once
// "Label Stock": the stocks of the catalogue, narrowed by a text (maker, product code or
// description) and a paper size, with "None" first for the sizes typed in the dialog. Returns
// the choice; touches no file.
#include <QDialog>
#include <optional>
#include <vector>

#include "store/label_stock.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace ledgerly {

class LabelStockDlg : public QDialog {
    Q_OBJECT
public:
    // `current` is the name of the stock in use ("Avery 5160"), selected at the start.
    LabelStockDlg(std::vector<LabelStock> stocks, const QString& current,
                  QWidget* parent = nullptr);

    // After OK: the stock chosen, or nothing for "None".
    std::optional<LabelStock> chosen() const;
    // Selects the stock of that name among those shown; false when none is.
    bool select(const QString& name);
    void selectNone();

private:
    void refill();

    std::vector<LabelStock> stocks_;
    QLineEdit* filter_;
    QComboBox* paper_;
    QTreeWidget* list_;
};

}  // namespace ledgerly
