/*
 * Collects list items up to a capacity and skips RECID 0. Overflow is recorded both on the fill
 * and in a shared flag, which construction clears. takeItems returns the items reversed for a
 * descending list.
 */
#include "store/list_fill.h"

#include <algorithm>

namespace ledgerly {

bool& listOverflowFlag() {
    static bool overflow = false;
    return overflow;
}

ListFill::ListFill(bool descending, std::size_t capacity, bool& overflowFlag)
    : descending_(descending), capacity_(capacity), overflowFlag_(overflowFlag) {
    setOverflow(false);
}

void ListFill::setOverflow(bool on) {
    overflowed_ = on;
    overflowFlag_ = on;
}

bool ListFill::add(std::string text, std::int32_t recid) {
    if (recid == 0) {
        return true;
    }
    // With capacity 0, the first record with a nonzero RECID already overflows.
    if (items_.size() >= capacity_) {
        setOverflow(true);
        return false;
    }
    items_.push_back({std::move(text), recid});
    return true;
}

std::vector<ListItem> ListFill::takeItems() {
    if (descending_) {
        std::reverse(items_.begin(), items_.end());
    }
    return std::move(items_);
}

}  // namespace ledgerly
