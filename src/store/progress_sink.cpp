/*
 * Keeps one sink maker in a function-local static; setProgressSinkMaker swaps it out, and
 * makeProgressSink calls it only when it is non-empty.
 */
#include "store/progress_sink.h"

namespace ledgerly {

namespace {

ProgressSinkMaker& installed() {
    static ProgressSinkMaker maker;
    return maker;
}

}  // namespace

ProgressSinkMaker setProgressSinkMaker(ProgressSinkMaker maker) {
    ProgressSinkMaker previous = std::move(installed());
    installed() = std::move(maker);
    return previous;
}

std::unique_ptr<ProgressSink> makeProgressSink() {
    return installed() ? installed()() : nullptr;
}

}  // namespace ledgerly
