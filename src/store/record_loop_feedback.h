#pragma once
// What the user sees during a record loop (a list fill, export, import, merge): the progress
// window with its text and percentage, and the busy cursor advancing by its step.
#include <QString>
#include <memory>

#include "store/busy_cursor.h"
#include "store/busy_frames.h"
#include "store/progress_dlg.h"

namespace ledgerly {

class RecordLoopFeedback {
public:
    // Opens the progress window with text at 0 percent.
    RecordLoopFeedback(const QString& text, long total, BusyFrames frames);
    ~RecordLoopFeedback();

    // After each record: the percentage done of the total, the busy frame.
    void recordDone(long done);

    CProgressDlg& dialog() { return *dialog_; }
    const BusyCursor& cursor() const { return cursor_; }

private:
    std::unique_ptr<CProgressDlg> dialog_;
    BusyCursor cursor_;
    BusyFrames frames_;
    long total_;
};

}  // namespace ledgerly
