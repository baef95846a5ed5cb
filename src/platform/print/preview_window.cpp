/*
 * Draws preview pages with the view's own print steps. start runs preparePrinting and
 * beginPrinting, each showPage renders one page through a fresh PainterDeviceContext into a white
 * image at kScale of the paper, and finishJob runs endPrinting once. info_ carries the page range
 * and current page between these calls, and its maxPage shrinks when the view refuses a page.
 */
#include "platform/print/preview_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/print/painter_device_context.h"

namespace ledgerly {

PreviewWindow::PreviewWindow(Printable& printable, const PrinterSetup& setup, QWidget* parent)
    : QDialog(parent), printable_(printable), setup_(setup) {
    setWindowTitle(tr("Print Preview"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* print = new QPushButton(tr("&Print..."), this);
    print->setObjectName(QStringLiteral("previewPrint"));
    next_ = new QPushButton(tr("&Next Page"), this);
    next_->setObjectName(QStringLiteral("previewNext"));
    prev_ = new QPushButton(tr("Pre&v Page"), this);
    prev_->setObjectName(QStringLiteral("previewPrev"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("previewClose"));
    pageNumber_ = new QLabel(this);
    pageNumber_->setObjectName(QStringLiteral("previewPageNumber"));
    for (QWidget* w : {static_cast<QWidget*>(print), static_cast<QWidget*>(next_),
                       static_cast<QWidget*>(prev_), static_cast<QWidget*>(close)}) {
        bar->addWidget(w);
    }
    bar->addStretch();
    bar->addWidget(pageNumber_);
    layout->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("previewPage"));
    scroll_->setWidget(pageLabel_);
    layout->addWidget(scroll_, 1);

    connect(next_, &QPushButton::clicked, this, &PreviewWindow::nextPage);
    connect(prev_, &QPushButton::clicked, this, &PreviewWindow::prevPage);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Closing first runs done, and so endPrinting, before printRequested is emitted.
    connect(print, &QPushButton::clicked, this, [this] {
        reject();
        emit printRequested();
    });
    resize(720, 900);
}

PreviewWindow::~PreviewWindow() {
    finishJob();
}

bool PreviewWindow::start() {
    // A fresh PrintInfo is made for each start and marked as a preview so the view can tell it
    // from a printer job.
    info_ = PrintInfo{};
    info_.preview = true;
    if (!printable_.preparePrinting(info_)) {
        return false;
    }
    const QRect area = setup_.paintRect();
    // beginPrinting gets a context on a 1 by 1 scratch image. It can measure at the printer's
    // resolution, but nothing drawn there is shown.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const int dpi = setup_.resolution();
    PainterDeviceContext dc(painter, dpi, dpi, area.width(), area.height(), setup_.isLandscape(),
                            true);
    info_.drawRect = {0, 0, area.width(), area.height()};
    const QSize paper = setup_.paperSize();
    // The sheet is given in printable-area coordinates: a printable area starting 75 units in
    // gives a sheet starting at -75.
    info_.sheetRect = {-area.left(), -area.top(), paper.width() - area.left(),
                       paper.height() - area.top()};
    printable_.beginPrinting(dc, info_);
    started_ = true;
    const int first = std::max(info_.currentPage, info_.minPage);
    // If the chosen page is refused, page 1 is tried instead, unless the chosen page already was
    // page 1.
    if (!showPage(first) && first != 1) {
        showPage(1);
    }
    return true;
}

bool PreviewWindow::canGoNext() const {
    return page_ < info_.maxPage;
}

bool PreviewWindow::showPage(int page) {
    if (!started_ || page < info_.minPage || page > info_.maxPage) {
        return false;
    }
    const QRect area = setup_.paintRect();
    const QSize paper = setup_.paperSize();
    const int dpi = setup_.resolution();
    // At kScale = 96/300, a sheet 2550 units wide (8.5 inches at 300 dpi) gives an image 816
    // pixels wide.
    QImage image(std::max(1, static_cast<int>(paper.width() * kScale)),
                 std::max(1, static_cast<int>(paper.height() * kScale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(kScale, kScale);
        // Scaling and then translating puts the origin at the printable area's corner, in device
        // units, as PainterDeviceContext requires.
        painter.translate(area.topLeft());
        PainterDeviceContext dc(painter, dpi, dpi, area.width(), area.height(),
                                setup_.isLandscape(), true);
        info_.currentPage = page;
        info_.continuePrinting = true;
        printable_.prepareDC(dc, info_);
        // A refused page 1 is still drawn. Refusing page 4 sets maxPage to 3.
        if (!info_.continuePrinting && page > 1) {
            // The view has no such page: stay where we were and stop offering more.
            info_.maxPage = std::max(info_.minPage, page - 1);
            info_.currentPage = page_;
            updateButtons();
            return false;
        }
        info_.drawRect = {0, 0, area.width(), area.height()};
        printable_.printPage(dc, info_);
    }
    // The image and page number change only after a page is fully drawn, so a refused page leaves
    // the previous one shown.
    image_ = image;
    page_ = page;
    fitPage();
    updateButtons();
    return true;
}

void PreviewWindow::fitPage() {
    if (image_.isNull()) {
        return;
    }
    // Before the window is laid out the viewport has no useful size: show the page as drawn.
    const QSize room = scroll_->viewport()->size() - QSize(16, 16);
    const QImage shown = room.width() > 100 && room.height() > 100
                             ? image_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : image_;
    pageLabel_->setPixmap(QPixmap::fromImage(shown));
    pageLabel_->resize(shown.size());
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer makes fitPage run after the first layout has given the viewport its size.
    QTimer::singleShot(0, this, &PreviewWindow::fitPage);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitPage();
}

void PreviewWindow::nextPage() {
    showPage(page_ + 1);
}

void PreviewWindow::prevPage() {
    showPage(page_ - 1);
}

void PreviewWindow::updateButtons() {
    next_->setEnabled(canGoNext());
    prev_->setEnabled(canGoPrev());
    pageNumber_->setText(tr("Page %1").arg(page_));
}

void PreviewWindow::finishJob() {
    if (!started_) {
        return;
    }
    // Cleared before endPrinting, so the destructor and done, which both call this, end the job
    // only once.
    started_ = false;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const QRect area = setup_.paintRect();
    const int dpi = setup_.resolution();
    PainterDeviceContext dc(painter, dpi, dpi, area.width(), area.height(), setup_.isLandscape(),
                            true);
    printable_.endPrinting(dc, info_);
}

void PreviewWindow::done(int result) {
    finishJob();
    QDialog::done(result);
}

}  // namespace ledgerly
