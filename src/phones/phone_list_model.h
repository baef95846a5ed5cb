#pragma once
// The items of a telephone list: line text and RECID per row, filled in one batch.
#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "phones/phone_list_sink.h"

namespace ledgerly {

class PhoneListModel : public QAbstractListModel, public PhoneListSink {
    Q_OBJECT
public:
    // The role that carries an item's RECID (its item data).
    static constexpr int kRecIdRole = Qt::UserRole;

    explicit PhoneListModel(QObject* parent = nullptr);

    // How many items the list can hold; a fill that reaches it stops with the overflow flag.
    void setCapacity(int capacity) { capacity_ = capacity; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    std::int32_t recIdAt(int row) const;
    QString textAt(int row) const;
    // The first row carrying recId, -1 when none.
    int rowOf(std::int32_t recId) const;
    void removeAt(int row);

    void clear() override;
    bool add(const std::string& line, std::int32_t recId, bool atTop) override;
    void finish() override;

private:
    struct Item {
        QString text;
        std::int32_t recId;
    };
    std::vector<Item> items_;
    std::deque<Item> pending_;
    bool filling_ = false;
    int capacity_ = std::numeric_limits<int>::max();
};

}  // namespace ledgerly
