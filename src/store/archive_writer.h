#pragma once
// Writes the values of a list-document file one after another, little-endian, no padding.
// Counted strings: a length below 255 in one byte; otherwise the byte 255, then a 16-bit length.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/archive_reader.h"

namespace ledgerly {

class ArchiveWriter {
public:
    static constexpr std::size_t kMaxString = 0xFFFF;

    void writeU8(std::uint8_t value);
    void writeI16(std::int16_t value) { writeU16(static_cast<std::uint16_t>(value)); }
    void writeU16(std::uint16_t value);
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeU32(std::uint32_t value);
    // Seconds since 1 January 1970 UTC, unsigned 32 bits (good to 2106).
    void writeTime(std::uint32_t seconds) { writeU32(seconds); }
    void writeFloat(float value);
    // Refuses (returns false and marks the archive failed) a string longer than kMaxString bytes;
    // nothing of it is written.
    bool writeString(std::string_view text);
    // The texts of the file as it was read, in file order: the n-th writeText writes the bytes
    // of the n-th of them when its text is unchanged, so text from a file written elsewhere
    // (Windows-1252) goes back as it came.
    void keepTextsAsRead(std::vector<StoredText> texts) { textsRead_ = std::move(texts); }
    bool writeText(const std::string& text);
    // The texts given to writeText, in order.
    const std::vector<std::string>& textsWritten() const { return textsWritten_; }

    bool failed() const { return failed_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    bool failed_ = false;
    std::vector<StoredText> textsRead_;
    std::vector<std::string> textsWritten_;
};

}  // namespace ledgerly
