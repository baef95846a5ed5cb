#pragma once
// Reading and writing text documents. A file is the text's bytes and nothing else. Valid UTF-8
// reads as UTF-8, anything else as Windows-1252; a file read and saved unchanged is written back
// byte for byte (NUL bytes, lone CRs and invalid UTF-8 included). An edited text is written with
// the file's line ends (CR LF, or LF for a file that had only LF) and encoding.
#include <QByteArray>
#include <QString>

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

enum class TextFileStatus { Ok, TooLarge, CannotRead, CannotWrite };

TextFileStatus readTextFile(const QString& path, TextFileContent& out);

// Decodes bytes for the editor (line ends become "\n") and tells the encoding and line ending.
TextFileContent decodeText(const QByteArray& bytes);
// Encodes an editor's text for a file of the given kind. Characters Windows-1252 cannot hold make
// the whole text UTF-8, so nothing typed is lost.
QByteArray encodeText(const QString& text, TextEncoding encoding, LineEnding ending);
// How many bytes encodeText() writes for the text.
qsizetype encodedSize(const QString& text, TextEncoding encoding, LineEnding ending);

// Writes the bytes through a temporary file beside the target that replaces it once complete, so
// a failed write leaves the old file.
TextFileStatus writeTextFile(const QString& path, const QByteArray& bytes);

}  // namespace ledgerly
