/*
 * Holds the items in one vector and wraps each change in the model's begin/end notifications so
 * attached views follow; setItems swaps the whole vector under a single reset.
 */
#include "store/record_list_model.h"

#include <algorithm>

namespace ledgerly {

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    // item() indexes the vector unchecked, so the row is checked here first.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const ListItem& it = item(index.row());
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(it.text);
    }
    if (role == kRecIdRole) {
        return it.recid;
    }
    return {};
}

void RecordListModel::setItems(std::vector<ListItem> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void RecordListModel::insertItem(int row, ListItem item) {
    // A row out of range is clamped: -1 inserts at the front, and 99 on a 5-item list inserts at
    // row 5.
    row = std::clamp(row, 0, count());
    beginInsertRows({}, row, row);
    items_.insert(items_.begin() + row, std::move(item));
    endInsertRows();
}

void RecordListModel::removeItem(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    beginRemoveRows({}, row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
}

void RecordListModel::setItemText(int row, const std::string& text) {
    if (row < 0 || row >= count()) {
        return;
    }
    items_[static_cast<std::size_t>(row)].text = text;
    emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}

int RecordListModel::rowOfRecId(std::int32_t recid) const {
    // Scans linearly from row 0, so when RECIDs repeat the first row wins.
    for (int row = 0; row < count(); ++row) {
        if (item(row).recid == recid) {
            return row;
        }
    }
    return -1;
}

}  // namespace ledgerly
