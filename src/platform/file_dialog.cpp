/*
 * Routes every open and save dialog through run, which hands the request to an installed answerer
 * when there is one and otherwise shows Qt's static file dialog. The answerer lives in one global
 * that setAnswerer replaces, so tests can answer dialogs without windows. The answerer sees the
 * request with its mode already set.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace ledgerly {

namespace {
FileDialog::Answerer g_answerer;

QString run(FileDialog::Request req, QWidget* parent) {
    if (g_answerer) {
        return g_answerer(req);
    }
    if (parent == nullptr) {
        // Without a parent the dialog opens over the active window.
        parent = QApplication::activeWindow();
    }
    // selected receives the filter the user picked, but only the path is returned.
    QString selected = req.selectedFilter;
    QString path = req.mode == FileDialog::Open
                       ? QFileDialog::getOpenFileName(parent, req.caption, req.initialPath,
                                                      req.filters, &selected)
                       : QFileDialog::getSaveFileName(parent, req.caption, req.initialPath,
                                                      req.filters, &selected);
    return path;
}
}  // namespace

QString FileDialog::getOpenFileName(const Request& request, QWidget* parent) {
    Request r = request;
    r.mode = Open;
    return run(r, parent);
}

QString FileDialog::getSaveFileName(const Request& request, QWidget* parent) {
    Request r = request;
    r.mode = Save;
    return run(r, parent);
}

QString FileDialog::choose(Mode mode, const QString& caption, const QString& initialPath,
                           const QString& filters, QWidget* parent) {
    Request request;
    request.mode = mode;
    request.caption = caption;
    request.initialPath = initialPath;
    request.filters = filters;
    return run(request, parent);
}

FileDialog::Answerer FileDialog::setAnswerer(Answerer answerer) {
    // The previous answerer is handed back so a test can restore it when it ends.
    Answerer previous = std::move(g_answerer);
    g_answerer = std::move(answerer);
    return previous;
}

}  // namespace ledgerly
