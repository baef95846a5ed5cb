#pragma once
// The command-line form `ledgerly --print-to FILE.pdf DOCUMENT`: prints a document of any kind
// the program knows, with the program's settings and page set-up, into a PDF without opening a
// window. The kind is chosen by the document's extension.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ledgerly {

// Returns the exit status when the arguments (program name first) ask for --print-to, after
// printing or telling the error on stderr; nullopt when they do not. loadSettings reads the
// program's settings (text defaults, page set-up) before printing; nothing is written.
std::optional<int> runPrintToCommand(const QStringList& arguments,
                                     const std::function<void()>& loadSettings = {});

}  // namespace ledgerly
