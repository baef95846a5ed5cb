/*
 * Shows a small frameless progress window with a text line and a bar drawn over a disabled,
 * read-only line edit. It appears centred and painted as soon as it is constructed, and it is
 * application-modal so user input waits. Progress updates repaint and pump non-input events only
 * when the shown percentage text changes, so frequent calls stay cheap. Escape or a close only set
 * cancelRequested_, and the window stays open.
 */
#include "store/progress_dlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "store/busy_frames.h"

namespace ledgerly {

namespace {

// Dialog units to pixels: horizontally a quarter, vertically an eighth of the font's average
// character box.
QRect dialogRect(const QFontMetrics& fm, int x, int y, int w, int h) {
    int bx = fm.averageCharWidth();
    int by = fm.height();
    // Integer division truncates. For example, with average width 6 and height 16, 186×45 units
    // become 279×90 pixels.
    return QRect(x * bx / 4, y * by / 8, w * bx / 4, h * by / 8);
}

}  // namespace

ProgressBarEdit::ProgressBarEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QString::number(CProgressDlg::kBarId));
    setEnabled(false);
    // Disabled and read-only, so the bar takes no focus or typing.
    setReadOnly(true);
}

void ProgressBarEdit::setPercent(long percent) {
    // The same number shows the same text: a loop reporting every record formats nothing.
    bool textChanged = percent != percent_ && percentText(percent) != percentText(percent_);
    percent_ = percent;
    if (textChanged) {
        // Repaints synchronously, since a busy loop would not reach a queued update.
        repaint();
    }
}

QRect ProgressBarEdit::barRect() const {
    QMargins m = textMargins();
    QRect format = contentsRect().marginsRemoved(m).adjusted(2, 2, -2, -2);
    QRect bar(QPoint(format.left() - 2, format.top() - 2),
              QPoint(format.right() + 1, format.bottom() + 4));
    return bar.intersected(rect());
}

void ProgressBarEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect bar = barRect();
    // Only the fill is clamped. For example, with a 200-pixel bar, 37 fills 74 pixels, and 150
    // fills all 200, while the text still shows the unclamped value.
    long pct = std::clamp(percent_, 0L, 100L);
    int filled = static_cast<int>(bar.width() * pct / 100);
    p.fillRect(QRect(bar.left(), bar.top(), filled, bar.height()), QColor(255, 0, 0));
    p.fillRect(QRect(bar.left() + filled, bar.top(), bar.width() - filled, bar.height()),
               Qt::white);
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::TransparentMode);
    QFontMetrics fm(font());
    // The text starts at half the bar's width, with its baseline one ascent below the top.
    p.drawText(bar.width() / 2, fm.ascent(), QString::fromStdString(percentText(percent_)));
}

CProgressDlg::CProgressDlg(QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint),
      label_(new QLabel(this)),
      bar_(new ProgressBarEdit(this)) {
    setObjectName(QString::number(kDialogId));
    setModal(false);
    // Not a modal exec: the constructor returns to the caller's loop while other windows stay
    // blocked.
    setWindowModality(Qt::ApplicationModal);
    setPalette(QPalette(QColor(192, 192, 192)));
    setAutoFillBackground(true);
    label_->setObjectName(QString::number(kTextId));
    QFontMetrics fm(font());
    setFixedSize(dialogRect(fm, 0, 0, 186, 45).size());
    label_->setGeometry(dialogRect(fm, 8, 6, 170, 10));
    bar_->setGeometry(dialogRect(fm, 8, 20, 170, 16));

    QWidget* anchor = parentWidget();
    // Centres on the owner's frame, else on the primary screen, else on an 800×600 area.
    QRect area = anchor ? anchor->frameGeometry()
                        : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                         : QRect(0, 0, 800, 600));
    move(area.center() - rect().center());
    show();
    // Lets the window appear before the caller starts its work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CProgressDlg::setText(const QString& text) {
    label_->setText(text);
    // Repaints at once so the new text shows during a long loop.
    label_->repaint();
}

QString CProgressDlg::text() const {
    return label_->text();
}

void CProgressDlg::setProgress(long percent) {
    bool changed = percent != percent_ && percentText(percent) != percentText(percent_);
    percent_ = percent;
    bar_->setPercent(percent);
    if (changed) {
        // Keeps the window painted during a long loop; user input waits (the window is modal).
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void CProgressDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps QDialog's Escape handling from running, so the window stays up.
        cancelRequested_ = 1;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CProgressDlg::reject() {
    // Closing only records the request, and the window stays open.
    cancelRequested_ = 1;
}

}  // namespace ledgerly
