/*
 * Defines a help window around a QTextBrowser subclass that loads pages from qrc:/help/; the one
 * page named by kCommandHelpPage is generated by commandHelpPage instead of read from the
 * resources. showTopic builds the URL from a page name and an optional anchor, loads it and brings
 * the window forward. currentPage reads the name back from the source URL. The Contents, Back and
 * Forward buttons drive the browser's history, and the browser's availability signals enable Back
 * and Forward.
 */
#include "app/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "resources/help_index.h"

namespace ledgerly {

namespace {

// The pages of the resource file, and the index of commands, which is built from the command
// table when it is shown.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Only an HTML request for that exact qrc path is intercepted; images and every other page go
    // to the base loader.
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource && name.scheme() == QLatin1String("qrc") &&
            name.path() == QStringLiteral("/help/%1.html").arg(QLatin1String(kCommandHelpPage))) {
            return commandHelpPage();
        }
        return QTextBrowser::loadResource(type, name);
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ledgerly Help"));
    // Closing help does not count toward quitting the program, even when it is the last window
    // left.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Clicked links are followed inside this browser, not handed to the desktop.
    browser_->setOpenExternalLinks(false);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(QStringLiteral("index")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // Both start disabled because the history is empty until the browser's signals report
    // otherwise.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(520, 420);
}

void HelpWindow::showTopic(const QString& page, const QString& anchor) {
    QUrl url(QStringLiteral("qrc:/help/%1.html").arg(page));
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    browser_->setSource(url);
    // The one window is reused, so it may be hidden or covered; all three calls bring it to the
    // front.
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentPage() const {
    QString file = browser_->source().fileName();
    // Example: qrc:/help/index.html#top gives "index.html", chopped to "index". A name without
    // ".html" is returned whole.
    return file.endsWith(QLatin1String(".html")) ? file.chopped(5) : file;
}

}  // namespace ledgerly
