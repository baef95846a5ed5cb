#pragma once
// IdleDriver: our stand-in for the message loop's idle calls. It calls the handler from a timer
// (at most every 250 ms) and soon after user input, and never while a modal dialog, a message
// box or a menu is open, so the work pauses there as it would in the original loop.
#include <QObject>
#include <QTimer>
#include <functional>

namespace ledgerly {

class IdleDriver : public QObject {
    Q_OBJECT
public:
    // The handler gets the count of idle calls since the last user input.
    using Handler = std::function<void(int count)>;

    explicit IdleDriver(Handler handler, int intervalMs = 250, QObject* parent = nullptr);
    ~IdleDriver() override;

    void start();
    void stop();
    bool isRunning() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

    // True when nothing blocks an idle pass (no modal window, message box or open menu).
    static bool mayRunNow();
    // One pass now, if allowed; returns whether the handler ran.
    bool runOnce();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    QTimer timer_;
    int count_ = 0;
    bool soonPending_ = false;
};

}  // namespace ledgerly
