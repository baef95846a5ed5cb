#pragma once
// The list-fill protocol every list view follows: records with RECID 0 are never listed, each
// item carries its RECID, a descending list shows the reverse of the scan order, and a list box
// that runs out of room stops the fill and raises the program-wide list-overflow flag.
//
// The items are collected here and handed to the list box in one piece; a descending list is
// built by reversing at the end rather than by inserting every item at the top.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ledgerly {

inline constexpr const char* kListOverflowFindMessage =
    "List ran out of memory.\nUse the Find command to retrieve the data.";
inline constexpr const char* kListOverflowShowByMessage =
    "List ran out of memory.\nUse Show By command to retrieve the data.";
inline constexpr const char* kRetrievingDataText = "Retrieving data...";

// Set when a list could not take every entry; every fill clears it as it starts. One flag for
// the program.
bool& listOverflowFlag();

struct ListItem {
    std::string text;
    std::int32_t recid = 0;
};

class ListFill {
public:
    // capacity: how many items the list box holds. overflowFlag: the program-wide flag, cleared
    // here as every fill starts.
    ListFill(bool descending, std::size_t capacity, bool& overflowFlag);

    // Offers one record of the scan. Returns false when the scan must stop: the list box had no
    // room for it (the flag is then set). A record with RECID 0 is skipped.
    bool add(std::string text, std::int32_t recid);

    // Makes room for the records a scan will offer (at most the capacity), so a large list is
    // not moved as it grows.
    void reserve(std::size_t records) { items_.reserve(std::min(records, capacity_)); }

    bool overflowed() const { return overflowed_; }
    std::size_t count() const { return items_.size(); }
    // The items in list order; the fill is empty afterwards.
    std::vector<ListItem> takeItems();

private:
    bool descending_;
    std::size_t capacity_;
    void setOverflow(bool on);

    bool& overflowFlag_;
    bool overflowed_ = false;
    std::vector<ListItem> items_;
};

}  // namespace ledgerly
