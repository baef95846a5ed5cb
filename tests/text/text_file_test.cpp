// Reading and writing text documents: byte-for-byte round trips, the size limit, encodings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>

#include "test_env.h"
#include "text/text_file.h"

using namespace ledgerly;

namespace {

// Each name gets its own fresh directory holding doc.txt. The QFile closes when it goes out of
// scope, so the bytes are on disk before the path is returned.
QString writeFixture(const std::string& name, const QByteArray& bytes) {
    const QString path = QString::fromStdString(test::freshDir(name)) + "/doc.txt";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray readBack(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

// The samples cover CR LF, bare LF, a NUL byte, a lone CR with bytes that are not UTF-8, valid
// UTF-8, an empty file and bytes that Windows-1252 leaves undefined. Saving content.bytes must
// give back exactly what was read.
TEST(TextFile, OddFilesSaveBackByteForByte) {
    const std::vector<QByteArray> samples = {
        QByteArray("CR LF\r\nlines\r\n"),
        QByteArray("LF only\nlines\n"),
        QByteArray("nul\0byte\r\n", 10),
        QByteArray("lone\rCR and \xe9\x80 not UTF-8\r\n"),
        QByteArray("UTF-8 \xc3\xa9t\xc3\xa9"),
        QByteArray(),
        QByteArray("undefined \x81\x8d\x8f\x90\x9d in Windows-1252\r\n"),
    };
    int n = 0;
    for (const QByteArray& bytes : samples) {
        const QString path = writeFixture("odd" + std::to_string(n++), bytes);
        TextFileContent content;
        ASSERT_TRUE(readTextFile(path, content).ok());
        ASSERT_TRUE(writeTextFile(path, content.bytes).ok());
        EXPECT_EQ(readBack(path), bytes);
        // Re-encoding the decoded text gives the same bytes too, where the editor keeps them.
        if (!bytes.contains('\r') || bytes.contains("\r\n")) {
            if (!bytes.contains("lone")) {
                EXPECT_EQ(encodeText(content.text, content.encoding, content.lineEnding), bytes)
                    << bytes.toStdString();
            }
        }
    }
}

// Valid UTF-8 is decoded as UTF-8. The bytes e9 and 80 are not valid UTF-8, so that text falls
// back to Windows-1252, where 80 becomes the euro sign. Decoded text always uses "\n", and the
// file's line ending is kept separately in lineEnding.
TEST(TextFile, DecodesUtf8OrWindows1252AndTellsTheLineEnding) {
    TextFileContent utf8 = decodeText("caf\xc3\xa9\r\nx");
    EXPECT_EQ(utf8.encoding, TextEncoding::Utf8);
    EXPECT_EQ(utf8.text, QString::fromUtf8("café\nx"));
    EXPECT_EQ(utf8.lineEnding, LineEnding::CrLf);

    TextFileContent ansi = decodeText("caf\xe9 \x80\n");
    EXPECT_EQ(ansi.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(ansi.text, QString::fromUtf8("café €\n"));
    EXPECT_EQ(ansi.lineEnding, LineEnding::Lf);

    // A character Windows-1252 cannot hold makes the saved text UTF-8.
    EXPECT_EQ(encodeText(QString::fromUtf8("é\n"), TextEncoding::Windows1252, LineEnding::CrLf),
              QByteArray("\xe9\r\n"));
    // The arrow has no Windows-1252 byte, so the whole text is saved as UTF-8 and "é" takes two
    // bytes, c3 a9, instead of e9.
    EXPECT_EQ(encodeText(QString::fromUtf8("é→\n"), TextEncoding::Windows1252, LineEnding::Lf),
              QByteArray("\xc3\xa9\xe2\x86\x92\n"));
}

TEST(TextFile, RefusesFilesOverTheLimit) {
    // A file of exactly kMaxTextLength bytes is accepted and one byte more gives TooLarge, so the
    // limit is inclusive.
    for (int size : {kMaxTextLength, kMaxTextLength + 1}) {
        const QString path = writeFixture("limit" + std::to_string(size), QByteArray(size, 'a'));
        TextFileContent content;
        EXPECT_EQ(readTextFile(path, content).code,
                  size > kMaxTextLength ? Status::Code::TooLarge : Status::Code::Ok);
    }
    TextFileContent content;
    // A missing file reports NotFound, which is distinct from the IoError used below.
    EXPECT_EQ(readTextFile(QString::fromStdString(test::runDir()) + "/none.txt", content).code,
              Status::Code::NotFound);
    // A FIFO would block the open, a device would never end: both fail at once.
    const std::string fifo = test::freshDir("text_fifo") + "/pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The test finishing at all shows that the FIFO open did not wait for a writer.
    for (const char* path : {fifo.c_str(), "/dev/zero"}) {
        EXPECT_EQ(readTextFile(QString::fromUtf8(path), content).code, Status::Code::IoError)
            << path;
    }
}

TEST(TextFile, AWriteThatCannotHappenIsReported) {
    // The "missing" directory is never created, so the write cannot create its file and must leave
    // nothing behind.
    const QString path = QString::fromStdString(test::freshDir("nowrite")) + "/missing/doc.txt";
    EXPECT_EQ(writeTextFile(path, "new").code, Status::Code::IoError);
    EXPECT_FALSE(QFile::exists(path));
}
