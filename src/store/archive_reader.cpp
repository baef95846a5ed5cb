/*
 * Reads little-endian values from a borrowed byte view. Every read goes through take, which
 * advances the position or fails the reader for good.
 */
#include "store/archive_reader.h"

#include "store/text_encoding.h"

#include <bit>

#include "engine/coding.h"

namespace ledgerly {

bool ArchiveReader::take(std::size_t count, const char** data) {
    // The remaining count is compared, not pos_ + count, so a huge count cannot overflow; pos_
    // never exceeds the size.
    if (failed_ || bytes_.size() - pos_ < count) {
        failed_ = true;
        return false;
    }
    *data = bytes_.data() + pos_;
    pos_ += count;
    return true;
}

bool ArchiveReader::readU8(std::uint8_t* value) {
    const char* p = nullptr;
    *value = 0;
    if (!take(1, &p)) {
        return false;
    }
    *value = static_cast<std::uint8_t>(p[0]);
    return true;
}

bool ArchiveReader::readU16(std::uint16_t* value) {
    const char* p = nullptr;
    *value = 0;
    if (!take(2, &p)) {
        return false;
    }
    *value = static_cast<std::uint16_t>(coding::getLe16(p));
    return true;
}

bool ArchiveReader::readI16(std::int16_t* value) {
    std::uint16_t raw = 0;
    bool ok = readU16(&raw);
    *value = static_cast<std::int16_t>(raw);
    return ok;
}

bool ArchiveReader::readU32(std::uint32_t* value) {
    std::uint16_t lo = 0;
    std::uint16_t hi = 0;
    *value = 0;
    if (!readU16(&lo) || !readU16(&hi)) {
        return false;
    }
    *value = lo | (static_cast<std::uint32_t>(hi) << 16);
    return true;
}

bool ArchiveReader::readI32(std::int32_t* value) {
    std::uint32_t raw = 0;
    bool ok = readU32(&raw);
    *value = static_cast<std::int32_t>(raw);
    return ok;
}

bool ArchiveReader::readFloat(float* value) {
    std::uint32_t raw = 0;
    bool ok = readU32(&raw);
    *value = ok ? std::bit_cast<float>(raw) : 0.0f;
    return ok;
}

bool ArchiveReader::readString(std::string* text) {
    text->clear();
    std::uint8_t shortLength = 0;
    if (!readU8(&shortLength)) {
        return false;
    }
    std::size_t length = shortLength;
    // A first byte of 255 means a 16-bit length follows. For example, the bytes 255, 0x2C, 0x01
    // give a length of 300.
    if (shortLength == 255) {
        std::uint16_t longLength = 0;
        if (!readU16(&longLength)) {
            return false;
        }
        length = longLength;
    }
    const char* p = nullptr;
    if (!take(length, &p)) {
        return false;
    }
    text->assign(p, length);
    return true;
}

bool ArchiveReader::readText(std::string* text) {
    std::string bytes;
    if (!readString(&bytes)) {
        // A failed read leaves nothing in textsRead, so the remembered list matches only the texts
        // that were actually read.
        text->clear();
        return false;
    }
    *text = textFromFileBytes(bytes);
    // The order matters: ArchiveWriter::writeText pairs the n-th text written with the n-th entry
    // here.
    textsRead_.push_back({std::move(bytes), *text});
    return true;
}

}  // namespace ledgerly
