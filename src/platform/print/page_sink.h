#pragma once
// Where a print job puts its pages: a printer or PDF file (PrinterPageSink), or a list of
// recorded pages (RecordingPageSink) for tests.
#include <QString>
#include <deque>
#include <memory>
#include <utility>

#include "platform/print/recording_device_context.h"

class QPainter;
class QPrinter;

namespace ledgerly {

class PainterDeviceContext;

class PageSink {
public:
    virtual ~PageSink() = default;
    // Starts the job; the device context of the first page is then dc().
    virtual bool begin(QString& error) = 0;
    virtual DeviceContext& dc() = 0;
    // Ends the current page and starts the next.
    virtual bool newPage(QString& error) = 0;
    // Ends the job; abort drops it after a failure.
    virtual bool finish(QString& error) = 0;
    virtual void abort() {}
    // The whole sheet in device units of the printable area (see PrintInfo::sheetRect); empty
    // when unknown.
    virtual Rect sheetRect() const { return {}; }
};

class RecordingPageSink : public PageSink {
public:
    explicit RecordingPageSink(int dpi = 300, double widthInches = 8.0, double heightInches = 10.5,
                               bool landscape = false);

    bool begin(QString& error) override;
    DeviceContext& dc() override { return pages_.back(); }
    bool newPage(QString& error) override;
    bool finish(QString& error) override;

    // Makes newPage fail once the given number of pages has been started (a printer failing
    // mid-job).
    void failAfterPages(int pages) { failAfter_ = pages; }
    // A sheet whose printable area lies `left` and `top` device units in from its corner, with
    // margins as wide on the right and at the bottom.
    void setUnprintableMargins(int left, int top) { margins_ = {left, top}; }
    Rect sheetRect() const override;

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const RecordingDeviceContext& page(int index) const { return pages_.at(index); }
    bool finished() const { return finished_; }

private:
    int dpi_;
    double width_;
    double height_;
    bool landscape_;
    int failAfter_ = -1;
    bool finished_ = false;
    std::pair<int, int> margins_{0, 0};
    std::deque<RecordingDeviceContext> pages_;
};

class PrinterPageSink : public PageSink {
public:
    explicit PrinterPageSink(QPrinter& printer);
    ~PrinterPageSink() override;

    bool begin(QString& error) override;
    DeviceContext& dc() override;
    bool newPage(QString& error) override;
    bool finish(QString& error) override;
    void abort() override;
    Rect sheetRect() const override;

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterDeviceContext> dc_;
};

}  // namespace ledgerly
