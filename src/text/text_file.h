#pragma once
// Reading and writing text documents. A file is the text's bytes and nothing else. Valid UTF-8
// reads as UTF-8, anything else as Windows-1252; a file read and saved unchanged is written back
// byte for byte (NUL bytes, lone CRs and invalid UTF-8 included). An edited text is written with
// the file's line ends (CR LF, or LF for a file that had only LF) and encoding.
#include <QByteArray>
#include <QString>

#include "engine/status.h"

namespace ledgerly {

// The most bytes a text document's file holds; longer files are refused. The editor counts its
// text the way the file will store it (encoding and line ends), so whatever is saved reopens.
constexpr int kMaxTextLength = 43008;

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { CrLf, Lf };

struct TextFileContent {
    QByteArray bytes;  // as read
    QString text;      // as the editor shows it: lines end with "\n"
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::CrLf;
};

// Code::TooLarge over kMaxTextLength; NotFound or IoError when the file cannot be read (a FIFO
// or a device fails at once).
Status readTextFile(const QString& path, TextFileContent& out);

// What the user is told when a text document's file fails: opening it in a window, saving it,
// or reading it to print (--print-to, which names the file).
enum class TextFileStep { Open, Save, PrintTo };
QString textFileMessage(const Status& status, TextFileStep step, const QString& path);

// Decodes bytes for the editor (line ends become "\n") and tells the encoding and line ending.
TextFileContent decodeText(const QByteArray& bytes);
// Encodes an editor's text for a file of the given kind. Characters Windows-1252 cannot hold make
// the whole text UTF-8, so nothing typed is lost.
QByteArray encodeText(const QString& text, TextEncoding encoding, LineEnding ending);
// How many bytes encodeText() writes for the text.
qsizetype encodedSize(const QString& text, TextEncoding encoding, LineEnding ending);

// Writes the bytes through a temporary file beside the target that replaces it once complete
// (the list documents' atomic file set), so a failed write leaves the old file.
Status writeTextFile(const QString& path, const QByteArray& bytes);

}  // namespace ledgerly
