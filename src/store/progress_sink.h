#pragma once
// How a long operation of the store core (a copy into or out of a working copy) shows its
// progress and learns that the user wants it stopped, without knowing of any window. The
// program installs a maker of sinks at start (the progress window); without one an operation
// runs without feedback and is never stopped.
#include <cstdint>
#include <functional>
#include <memory>

namespace ledgerly {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Told the bytes (or rows) done so far of total; false stops the operation, which then
    // fails with Code::Cancelled.
    virtual bool progress(std::uint64_t done, std::uint64_t total) = 0;
};

using ProgressSinkMaker = std::function<std::unique_ptr<ProgressSink>()>;

// Installs the maker (an empty one removes it); returns the previous one.
ProgressSinkMaker setProgressSinkMaker(ProgressSinkMaker maker);
// A sink for one operation, null when no maker is installed. It lives as long as the operation.
std::unique_ptr<ProgressSink> makeProgressSink();

}  // namespace ledgerly
