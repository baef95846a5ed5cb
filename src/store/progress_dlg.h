#pragma once
// The progress window of long operations (dialog 117, 186 by 45 dialog units, no caption): a
// text line (1068) above a disabled edit box (1070) on which the percentage bar is drawn.
// Opened without an owner of its own, centred; it blocks input to the other windows while it is
// shown, so no other command starts meanwhile, and repaints itself as the percentage changes.
#include <QDialog>
#include <QLineEdit>
#include <QRect>
#include <cstdint>

class QLabel;

namespace ledgerly {

// Edit 1070: draws the bar instead of text.
class ProgressBarEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ProgressBarEdit(QWidget* parent);
    void setPercent(long percent);
    // Left L - 2, top T - 2, right R + 1, bottom B + 4 of the edit's formatting rectangle.
    QRect barRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    long percent_ = 0;
};

class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 117;
    static constexpr int kTextId = 1068;
    static constexpr int kBarId = 1070;

    // Creates the window and shows it at once, centred on the active window, at 0 percent.
    explicit CProgressDlg(QWidget* owner = nullptr);

    void setText(const QString& text);
    // Stores the percentage and redraws the bar when its text changes.
    void setProgress(long percent);

    long percent() const { return percent_; }
    std::int16_t cancelRequested() const { return cancelRequested_; }
    QString text() const;
    ProgressBarEdit* bar() const { return bar_; }

protected:
    // Escape only sets the cancel-requested flag; the window stays.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLabel* label_;
    ProgressBarEdit* bar_;
    long percent_ = 0;
    std::int16_t cancelRequested_ = 0;
};

}  // namespace ledgerly
