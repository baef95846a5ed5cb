#pragma once
// HelpWindow: shows the program's help pages (":/help/<page>.html") with Contents, Back and
// Forward; one window, reused by every help command.
#include <QWidget>

class QTextBrowser;

namespace ledgerly {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (a name such as "index" or "commands") at the anchor, raises the window.
    void showTopic(const QString& page, const QString& anchor = {});
    QString currentPage() const;
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace ledgerly
