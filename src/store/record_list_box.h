#pragma once
// The list box of the list views: one column of texts, each item carrying its entry's RECID.
// It has a capacity (large by default; tests lower it) past which it reports that it ran out
// of room, as a list box does when it cannot hold another item.
#include <QListView>
#include <cstdint>

#include "store/list_fill.h"
#include "store/record_list_model.h"

namespace ledgerly {

class RecordListBox : public QListView {
    Q_OBJECT
public:
    static constexpr std::size_t kDefaultCapacity = 8'000'000;

    explicit RecordListBox(QWidget* parent = nullptr);

    std::size_t capacity() const { return capacity_; }
    void setCapacity(std::size_t capacity) { capacity_ = capacity; }

    // Starts a fill for this list box; hand its items to setItems() when the scan is done.
    ListFill startFill(bool descending, bool& overflowFlag) const {
        return ListFill(descending, capacity_, overflowFlag);
    }
    // Replaces the content; no item is selected afterwards.
    void setItems(std::vector<ListItem> items);
    void resetContent() { setItems({}); }

    // Adds one item at row (-1: at the end). Returns the row, or -1 and emits outOfRoom() when
    // the list is full.
    int insertItem(int row, const std::string& text, std::int32_t recid);
    void removeItem(int row) { model_->removeItem(row); }
    void setItemText(int row, const std::string& text) { model_->setItemText(row, text); }

    int count() const { return model_->count(); }
    std::int32_t itemRecId(int row) const;
    QString itemText(int row) const;
    int rowOfRecId(std::int32_t recid) const { return model_->rowOfRecId(recid); }

    // The selected row, -1 when none.
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void outOfRoom();

private:
    RecordListModel* model_;
    std::size_t capacity_ = kDefaultCapacity;
};

}  // namespace ledgerly
