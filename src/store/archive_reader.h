#pragma once
// Reads the values an ArchiveWriter wrote. A read past the end, or a string whose length runs
// past the end, fails the archive: the value is zero or empty and every later read fails too,
// so a reader can read a whole header and check failed() once.
#include <cstdint>
#include <string>
#include <string_view>

namespace ledgerly {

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
    bool readTime(std::int32_t* seconds) { return readI32(seconds); }
    bool readFloat(float* value);
    // The bytes as stored; text from files written elsewhere may need decoding (text_encoding.h).
    bool readString(std::string* text);

    bool failed() const { return failed_; }
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    bool take(std::size_t count, const char** data);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace ledgerly
