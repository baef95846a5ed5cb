#pragma once
// Answers for what a command asks outside its own dialogs, in headless tests: the file choosers
// (answered in turn) and the print dialog (answered with a PDF file), and a program run to its
// end. Header only; the test links the platform and printing libraries.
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
    int asked = 0;

private:
    QString path_;
};

}  // namespace ledgerly::test
