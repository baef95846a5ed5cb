/*
 * A single-selection, non-editable view over a RecordListModel; here a row out of range yields 0,
 * an empty text or no selection rather than touching the model.
 */
#include "store/record_list_box.h"

namespace ledgerly {

RecordListBox::RecordListBox(QWidget* parent)
    : QListView(parent), model_(new RecordListModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RecordListBox::setItems(std::vector<ListItem> items) {
    model_->setItems(std::move(items));
}

int RecordListBox::insertItem(int row, const std::string& text, std::int32_t recid) {
    // Capacity is checked before the row is adjusted, so a full list refuses even an append; -1 or
    // any row past count() appends.
    if (static_cast<std::size_t>(count()) >= capacity_) {
        emit outOfRoom();
        return -1;
    }
    if (row < 0 || row > count()) {
        row = count();
    }
    model_->insertItem(row, {text, recid});
    return row;
}

std::int32_t RecordListBox::itemRecId(int row) const {
    return row >= 0 && row < count() ? model_->item(row).recid : 0;
}

QString RecordListBox::itemText(int row) const {
    return row >= 0 && row < count() ? QString::fromStdString(model_->item(row).text) : QString();
}

int RecordListBox::currentRow() const {
    QModelIndex index = currentIndex();
    // A current index that is not also selected reports -1.
    return index.isValid() && selectionModel()->isSelected(index) ? index.row() : -1;
}

void RecordListBox::setCurrentRow(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        // Clearing the current index as well keeps currentRow at -1.
        setCurrentIndex({});
        return;
    }
    setCurrentIndex(model_->index(row));
    scrollTo(model_->index(row));
}

}  // namespace ledgerly
