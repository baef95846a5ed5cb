#pragma once
// The items of a list view: a text and a RECID each (the list box's item data), held in one
// vector so that a list of 100,000 entries is set in one step.
#include <QAbstractListModel>
#include <cstdint>
#include <vector>

#include "store/list_fill.h"

namespace ledgerly {

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRecIdRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setItems(std::vector<ListItem> items);
    void clear() { setItems({}); }
    void insertItem(int row, ListItem item);
    void removeItem(int row);
    void setItemText(int row, const std::string& text);

    const ListItem& item(int row) const { return items_[static_cast<std::size_t>(row)]; }
    int count() const { return static_cast<int>(items_.size()); }
    // The row of the first item carrying recid, -1 when none does.
    int rowOfRecId(std::int32_t recid) const;

private:
    std::vector<ListItem> items_;
};

}  // namespace ledgerly
