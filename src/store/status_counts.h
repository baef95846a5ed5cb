#pragma once
// The two counts the status line shows for the list window last shown: records in its table and
// entries in its list. -1 while unknown (no list window yet, or its document closed).
#include <cstdint>

namespace ledgerly {

struct StatusCounts {
    std::int32_t fileCount = -1;
    std::int32_t visibleCount = -1;

    bool operator==(const StatusCounts&) const = default;
};

// The program's one copy; list windows write it, the idle pass reads it.
StatusCounts& statusCounts();

}  // namespace ledgerly
