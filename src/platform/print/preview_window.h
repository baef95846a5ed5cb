#pragma once
// Print preview: shows one page at a time of a view's printout, drawn by the same print steps as
// the printer's, with Next Page and Prev Page. The page range is not known in advance; Next Page
// stays offered until the view reports its last page or prepareDC refuses a page.
#include <QDialog>
#include <QImage>

#include "platform/print/printable.h"
#include "platform/print/printer_setup.h"

class QLabel;
class QScrollArea;
class QPushButton;

namespace ledgerly {

class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    PreviewWindow(Printable& printable, const PrinterSetup& setup, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Runs preparePrinting and beginPrinting and shows the page the view chose (info.currentPage);
    // false when the view cancelled.
    bool start();

    int currentPage() const { return page_; }
    bool canGoNext() const;
    bool canGoPrev() const { return page_ > 1; }
    // Draws and shows page n; false (showing the previous page) when the view has no page n.
    bool showPage(int page);
    const QImage& pageImage() const { return image_; }
    // Closes the window and ends the print job (endPrinting) once.
    void done(int result) override;

    // Screen pixels per device unit of the shown page.
    static constexpr double kScale = 96.0 / 300.0;

signals:
    // The user asked to print from the preview; the preview has closed itself.
    void printRequested();

public slots:
    void nextPage();
    void prevPage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the whole page in the window, as large as fits.
    void fitPage();
    void updateButtons();
    void finishJob();

    Printable& printable_;
    const PrinterSetup& setup_;
    PrintInfo info_;
    bool started_ = false;
    int page_ = 1;
    QImage image_;
    QLabel* pageLabel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageNumber_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* prev_ = nullptr;
};

}  // namespace ledgerly
