#pragma once
// The file-dialog seam: open and save-as dialogs go through FileDialog so tests can answer them.
#include <QString>
#include <functional>

class QWidget;

namespace ledgerly {

class FileDialog {
public:
    enum Mode { Open, Save };
    struct Request {
        Mode mode = Open;
        QString caption;
        QString initialPath;  // folder or suggested file
        QString filters;      // ";;"-separated, "Text Files (*.txt);;All Files (*)"
        QString selectedFilter;
    };
    // Returns the chosen path, or an empty string when cancelled.
    using Answerer = std::function<QString(const Request&)>;

    static QString getOpenFileName(const Request& request, QWidget* parent = nullptr);
    static QString getSaveFileName(const Request& request, QWidget* parent = nullptr);
    // The open or save dialog of mode with these texts.
    static QString choose(Mode mode, const QString& caption, const QString& initialPath,
                          const QString& filters, QWidget* parent = nullptr);

    // Installs a test answerer (an empty function restores real dialogs); returns the previous one.
    static Answerer setAnswerer(Answerer answerer);
};

}  // namespace ledgerly
