#pragma once
// Answers for what a command asks outside its own dialogs, in headless tests: the file choosers
// (answered in turn) and the print dialog (answered with a PDF file or Cancel), and a program
// run to its end. Header only; the test links the platform and printing libraries.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/print/print_commands.h"

namespace ledgerly::test {

// Answers the file dialogs in turn with the paths given ("" cancels) and keeps the requests.
class FileAnswers {
public:
    explicit FileAnswers(std::vector<QString> paths) : paths_(std::move(paths)) {
        previous_ = FileDialog::setAnswerer([this](const FileDialog::Request& r) {
            asked.push_back(r);
            return next_ < paths_.size() ? paths_[next_++] : QString();
        });
    }
    ~FileAnswers() { FileDialog::setAnswerer(previous_); }
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;

    std::vector<FileDialog::Request> asked;

private:
    std::vector<QString> paths_;
    std::size_t next_ = 0;
    FileDialog::Answerer previous_;
};

// Runs program to its end; its output and errors, and its exit code when asked.
inline QString runProgram(const QString& program, const QStringList& args,
                          int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (exitCode != nullptr) {
        *exitCode = p.exitCode();
    }
    return QString::fromUtf8(p.readAllStandardOutput()) +
           QString::fromUtf8(p.readAllStandardError());
}

// Answers the print dialog with a PDF file; text() reads the file back after the job.
class PrintToPdf {
public:
    explicit PrintToPdf(QString path) : path_(std::move(path)) {
        PrintCommands::setDialogAnswerer([this](QPrinter& printer, PrintInfo&) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path_);
            return true;
        });
    }
    ~PrintToPdf() { PrintCommands::setDialogAnswerer({}); }
    PrintToPdf(const PrintToPdf&) = delete;
    PrintToPdf& operator=(const PrintToPdf&) = delete;

    QString text() const {
        return runProgram(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), path_, QStringLiteral("-")});
    }
    // The size of its first page in points, as pdfinfo gives it ("612 x 792").
    QString pageSize() const {
        const QString info = runProgram(QStringLiteral("pdfinfo"), {path_});
        const int at = info.indexOf(QStringLiteral("Page size:"));
        return at < 0 ? QString()
                      : info.mid(at + 10).section(QLatin1String(" pts"), 0, 0).trimmed();
    }
    int asked = 0;

private:
    QString path_;
};

// Answers the print dialog with Cancel and counts the times it was asked.
class CancelPrint {
public:
    CancelPrint() {
        PrintCommands::setDialogAnswerer([this](QPrinter&, PrintInfo&) {
            ++asked;
            return false;
        });
    }
    ~CancelPrint() { PrintCommands::setDialogAnswerer({}); }
    CancelPrint(const CancelPrint&) = delete;
    CancelPrint& operator=(const CancelPrint&) = delete;

    int asked = 0;
};

}  // namespace ledgerly::test
