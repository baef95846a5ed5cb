#pragma once
// Writes the values of a list-document file one after another, little-endian, no padding.
// Counted strings: a length below 255 in one byte; otherwise the byte 255, then a 16-bit length.
#include <cstdint>
#include <string>
#include <string_view>

namespace ledgerly {

class ArchiveWriter {
public:
    static constexpr std::size_t kMaxString = 0xFFFF;

    void writeU8(std::uint8_t value);
    void writeI16(std::int16_t value) { writeU16(static_cast<std::uint16_t>(value)); }
    void writeU16(std::uint16_t value);
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeU32(std::uint32_t value);
    // Seconds since 1 January 1970, 32 bits.
    void writeTime(std::int32_t seconds) { writeI32(seconds); }
    void writeFloat(float value);
    // Refuses (returns false and marks the archive failed) a string longer than kMaxString bytes;
    // nothing of it is written.
    bool writeString(std::string_view text);

    bool failed() const { return failed_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    bool failed_ = false;
};

}  // namespace ledgerly
