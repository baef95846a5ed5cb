/*
 * Holds the rows of a telephone list as pairs of text and RECID, filled in one batch. clear starts
 * a fill, add collects lines in a pending queue, and finish moves the queue into the visible rows
 * with a single model reset, so views see no rows appear one by one.
 */
#include "phones/phone_list_model.h"

#include "phones/phone_text.h"

namespace ledgerly {

PhoneListModel::PhoneListModel(QObject* parent) : QAbstractListModel(parent) {}

int PhoneListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant PhoneListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Item& item = items_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        return item.text;
    }
    if (role == kRecIdRole) {
        return item.recId;
    }
    return {};
}

// A row out of range gives RECID 0 here and an empty string in textAt, so a row of -1 for no
// selection needs no check by the caller.
std::int32_t PhoneListModel::recIdAt(int row) const {
    return row >= 0 && row < rowCount() ? items_[static_cast<std::size_t>(row)].recId : 0;
}

QString PhoneListModel::textAt(int row) const {
    return row >= 0 && row < rowCount() ? items_[static_cast<std::size_t>(row)].text : QString();
}

int PhoneListModel::rowOf(std::int32_t recId) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].recId == recId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PhoneListModel::removeAt(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    items_.erase(items_.begin() + row);
    endRemoveRows();
}

void PhoneListModel::clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
    // Dropping the pending lines and setting filling_ arms finish; finish does nothing until clear
    // has run.
    pending_.clear();
    filling_ = true;
}

// Capacity counts pending lines: with capacity 2 the third add returns false. atTop builds Z-to-A
// lists: adding A, B, C each at the top leaves C, B, A.
bool PhoneListModel::add(const std::string& line, std::int32_t recId, bool atTop) {
    if (static_cast<long long>(pending_.size()) >= capacity_) {
        return false;
    }
    Item item{fromStored(line), recId};
    if (atTop) {
        pending_.push_front(std::move(item));
    } else {
        pending_.push_back(std::move(item));
    }
    return true;
}

void PhoneListModel::finish() {
    if (!filling_) {
        return;
    }
    filling_ = false;
    beginResetModel();
    items_.assign(std::make_move_iterator(pending_.begin()),
                  std::make_move_iterator(pending_.end()));
    endResetModel();
    pending_.clear();
}

}  // namespace ledgerly
