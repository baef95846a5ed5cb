/*
 * A function-local static holds the one copy, made at the first call.
 */
#include "store/status_counts.h"

namespace ledgerly {

StatusCounts& statusCounts() {
    static StatusCounts counts;
    return counts;
}

}  // namespace ledgerly
