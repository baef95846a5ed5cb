/*
 * The progress window lives exactly as long as this object: the constructor opens it at 0 percent,
 * each recordDone updates it, and the destructor closes it.
 */
#include "store/record_loop_feedback.h"

namespace ledgerly {

RecordLoopFeedback::RecordLoopFeedback(const QString& text, long total, BusyFrames frames)
    : dialog_(std::make_unique<CProgressDlg>()), frames_(frames), total_(total) {
    dialog_->setText(text);
    dialog_->setProgress(0);
}

RecordLoopFeedback::~RecordLoopFeedback() {
    dialog_->close();
}

void RecordLoopFeedback::recordDone(long done) {
    dialog_->setProgress(percentOf(done, total_));
    cursor_.showFrame(frames_.recordDone());
}

}  // namespace ledgerly
