/*
 * Appends values to a growing byte string. writeText can reuse a text's original bytes when it is
 * unchanged.
 */
#include "store/archive_writer.h"

#include <bit>
#include <cstring>

#include "engine/coding.h"

namespace ledgerly {

void ArchiveWriter::writeU8(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
}

void ArchiveWriter::writeU16(std::uint16_t value) {
    coding::appendLe16(bytes_, value);
}

void ArchiveWriter::writeU32(std::uint32_t value) {
    coding::appendLe32(bytes_, value);
}

void ArchiveWriter::writeFloat(float value) {
    writeU32(std::bit_cast<std::uint32_t>(value));
}

bool ArchiveWriter::writeString(std::string_view text) {
    if (text.size() > kMaxString) {
        failed_ = true;
        return false;
    }
    // A length of exactly 255 takes the long form, because a first byte of 255 is the marker.
    if (text.size() < 255) {
        writeU8(static_cast<std::uint8_t>(text.size()));
    } else {
        writeU8(255);
        writeU16(static_cast<std::uint16_t>(text.size()));
    }
    bytes_.append(text);
    return true;
}

bool ArchiveWriter::writeText(const std::string& text) {
    std::size_t n = textsWritten_.size();
    textsWritten_.push_back(text);
    // The match is by position only. A text written n-th reuses the stored bytes only if it equals
    // the n-th text read.
    if (n < textsRead_.size() && textsRead_[n].text == text) {
        return writeString(textsRead_[n].bytes);
    }
    return writeString(text);
}

}  // namespace ledgerly
