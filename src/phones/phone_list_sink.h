#pragma once
// Where a telephone list fill puts its lines: the view's list, or a plain vector in tests.
#include <cstdint>
#include <string>

namespace ledgerly {

class PhoneListSink {
public:
    virtual ~PhoneListSink() = default;
    // Empties the list before a fill.
    virtual void clear() = 0;
    // Adds one line carrying recId, at the end or, for a Z-to-A list, at the top. False when
    // the list has no room for it (the line is not added and the fill stops).
    virtual bool add(const std::string& line, std::int32_t recId, bool atTop) = 0;
    // The fill is over; a list that batches its lines shows them now.
    virtual void finish() {}
};

}  // namespace ledgerly
