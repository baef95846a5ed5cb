/*
 * Shows a copy's progress window, opened on the first update of a copy whose total reaches
 * minBytes_. Each update then sets the percentage, handles pending events and tells the copy
 * whether to go on.
 */
#include "store/copy_progress.h"

#include <QApplication>

namespace ledgerly {

CopyProgressWindow::CopyProgressWindow(std::uint64_t minBytes) : minBytes_(minBytes) {}

CopyProgressWindow::~CopyProgressWindow() = default;

void CopyProgressWindow::install() {
    setProgressSinkMaker([] { return std::make_unique<CopyProgressWindow>(); });
}

CopyProgress CopyProgressWindow::callback() {
    return [this](std::uint64_t done, std::uint64_t total) { return update(done, total); };
}

bool CopyProgressWindow::update(std::uint64_t done, std::uint64_t total) {
    // Small copies run without a window; a zero total returns here too, before the division below.
    if (total < minBytes_ || total == 0) {
        return true;
    }
    if (!dialog_) {
        dialog_ = std::make_unique<CProgressDlg>();
        dialog_->setText(QStringLiteral("Copying file..."));
    }
    dialog_->setProgress(static_cast<long>(done * 100 / total));
    // User input too: the window is modal, so only its Escape and Close reach it.
    QApplication::processEvents();
    return dialog_->cancelRequested() == 0;
}

}  // namespace ledgerly
