/*
 * Implements the two page sinks, both used as begin, then newPage between pages, then finish or
 * abort. The recording sink keeps one RecordingDeviceContext per started page in a deque, so the
 * reference dc() returns stays valid as pages are added. The printer sink drives a QPainter on a
 * QPrinter and builds a new PainterDeviceContext for each page.
 */
#include "platform/print/page_sink.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/print/painter_device_context.h"

namespace ledgerly {

namespace {
const char* const kStartFailed = "Could not start print job.";
const char* const kPageFailed = "The printer failed while printing; the printout is incomplete.";
}  // namespace

RecordingPageSink::RecordingPageSink(int dpi, double widthInches, double heightInches,
                                     bool landscape)
    : dpi_(dpi), width_(widthInches), height_(heightInches), landscape_(landscape) {}

bool RecordingPageSink::begin(QString& /*error*/) {
    // Clearing here lets one sink record several jobs in turn, and each job starts with exactly
    // one page.
    pages_.clear();
    pages_.emplace_back(dpi_, width_, height_, landscape_);
    finished_ = false;
    return true;
}

bool RecordingPageSink::newPage(QString& error) {
    // With failAfterPages(2), begin makes page 1 and the first newPage makes page 2. The second
    // newPage then fails because two pages exist. The default of -1 never fails.
    if (failAfter_ >= 0 && pageCount() >= failAfter_) {
        error = QString::fromLatin1(kPageFailed);
        return false;
    }
    pages_.emplace_back(dpi_, width_, height_, landscape_);
    return true;
}

bool RecordingPageSink::finish(QString& /*error*/) {
    finished_ = true;
    return true;
}

Rect RecordingPageSink::sheetRect() const {
    const auto [left, top] = margins_;
    const int width = static_cast<int>(width_ * dpi_);
    const int height = static_cast<int>(height_ * dpi_);
    // Relative to the printable area's origin: with margins 50 and 40 on an 8 by 10.5 inch page at
    // 300 dpi, the rect is {-50, -40, 2450, 3190}.
    return {-left, -top, width + left, height + top};
}

Rect PrinterPageSink::sheetRect() const {
    const int dpi = printer_.resolution();
    const QRect paper = printer_.pageLayout().fullRectPixels(dpi);
    const QRect area = printer_.pageLayout().paintRectPixels(dpi);
    // QRect's right and bottom are inclusive, hence the + 1 for Rect's exclusive edges.
    return {paper.left() - area.left(), paper.top() - area.top(), paper.right() + 1 - area.left(),
            paper.bottom() + 1 - area.top()};
}

PrinterPageSink::PrinterPageSink(QPrinter& printer) : printer_(printer) {}

PrinterPageSink::~PrinterPageSink() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
}

bool PrinterPageSink::begin(QString& error) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        error = QString::fromLatin1(kStartFailed);
        // Dropping the painter leaves nothing for the destructor or abort to end.
        painter_.reset();
        return false;
    }
    const int dpi = printer_.resolution();
    const QRect area = printer_.pageLayout().paintRectPixels(dpi);
    const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
    dc_ = std::make_unique<PainterDeviceContext>(*painter_, dpi, dpi, area.width(), area.height(),
                                                 landscape);
    return true;
}

DeviceContext& PrinterPageSink::dc() {
    return *dc_;
}

bool PrinterPageSink::newPage(QString& error) {
    if (!printer_.newPage() || printer_.printerState() == QPrinter::Error) {
        error = QString::fromLatin1(kPageFailed);
        return false;
    }
    // A new page starts with the device's default font and pen.
    const int dpi = printer_.resolution();
    const QRect area = printer_.pageLayout().paintRectPixels(dpi);
    const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
    dc_ = std::make_unique<PainterDeviceContext>(*painter_, dpi, dpi, area.width(), area.height(),
                                                 landscape);
    return true;
}

bool PrinterPageSink::finish(QString& error) {
    // A failed end and a printer in the error state both count as a failed job.
    const bool ok = painter_->end() && printer_.printerState() != QPrinter::Error;
    if (!ok) {
        error = QString::fromLatin1(kPageFailed);
    }
    return ok;
}

void PrinterPageSink::abort() {
    printer_.abort();
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
}

}  // namespace ledgerly
