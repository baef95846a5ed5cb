#pragma once
// What the user sees while a large table is copied into or out of its working copy: the
// progress window with its percentage, opened only once a copy is large enough to take a
// moment. Events are handled between chunks, so the window stays painted; Escape in it, or
// closing it, stops the copy.
#include <cstdint>
#include <memory>

#include "store/progress_dlg.h"
#include "store/progress_sink.h"
#include "store/table_copy.h"

namespace ledgerly {

class CopyProgressWindow : public ProgressSink {
public:
    static constexpr std::uint64_t kDefaultMinBytes = 16u << 20;

    explicit CopyProgressWindow(std::uint64_t minBytes = kDefaultMinBytes);
    ~CopyProgressWindow() override;

    // Makes the store core show this window during its long copies (program start).
    static void install();

    // The CopyProgress of one copy; this object outlives it.
    CopyProgress callback();

    // Null until a copy large enough has begun.
    CProgressDlg* dialog() const { return dialog_.get(); }

    bool progress(std::uint64_t done, std::uint64_t total) override { return update(done, total); }

private:
    bool update(std::uint64_t done, std::uint64_t total);

    std::uint64_t minBytes_;
    std::unique_ptr<CProgressDlg> dialog_;
};

}  // namespace ledgerly
