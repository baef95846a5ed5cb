#pragma once
// Reads the values an ArchiveWriter wrote. A read past the end, or a string whose length runs
// past the end, fails the archive: the value is zero or empty and every later read fails too,
// so a reader can read a whole header and check failed() once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledgerly {

// A text item of a document file: its bytes as stored and the text they read as (UTF-8).
struct StoredText {
    std::string bytes;
    std::string text;
};

class ArchiveReader {
public:
    // The reader keeps a view of bytes: they must outlive it.
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}
    explicit ArchiveReader(std::string&&) = delete;

    bool readU8(std::uint8_t* value);
    bool readI16(std::int16_t* value);
    bool readU16(std::uint16_t* value);
    bool readI32(std::int32_t* value);
    bool readU32(std::uint32_t* value);
    bool readTime(std::uint32_t* seconds) { return readU32(seconds); }
    bool readFloat(float* value);
    // The bytes as stored; text from files written elsewhere may need decoding (text_encoding.h).
    bool readString(std::string* text);
    // A string item as text (text_encoding.h), remembered with its bytes in textsRead() so an
    // ArchiveWriter can write an unchanged text back byte for byte.
    bool readText(std::string* text);
    const std::vector<StoredText>& textsRead() const { return textsRead_; }

    bool failed() const { return failed_; }
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    bool take(std::size_t count, const char** data);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::vector<StoredText> textsRead_;
};

}  // namespace ledgerly
