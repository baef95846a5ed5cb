/*
 * Expands SZDD data fed through a read callback: ByteSource hands out bytes one at a time from a
 * 64 KiB buffer, and expand checks the 14-byte header, then decodes LZSS items into a 4,096-byte
 * ring window and an output buffer that it passes to write in batches. Decoding stops at the
 * header's expanded length; input that ends first ends it with a failure.
 */
#include "store/szdd.h"

#include <array>
#include <cstring>
#include <vector>

#include "engine/coding.h"

namespace ledgerly {

namespace {

constexpr unsigned char kMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};

class ByteSource {
public:
    explicit ByteSource(const SzddExpander::Read& read) : read_(read) {}

    // Next byte; false at the end of the data or on a read error (see status()).
    bool next(unsigned char* byte) {
        // The buffer is refilled only once it is fully used; a read of 0 bytes ends the data.
        if (pos_ == size_) {
            std::size_t got = 0;
            status_ = read_(buffer_.data(), buffer_.size(), &got);
            if (!status_.ok() || got == 0) {
                return false;
            }
            pos_ = 0;
            size_ = got;
        }
        *byte = static_cast<unsigned char>(buffer_[pos_++]);
        return true;
    }
    const FileStatus& status() const { return status_; }

private:
    const SzddExpander::Read& read_;
    std::array<char, 65536> buffer_{};
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    FileStatus status_;
};

}  // namespace

bool isSzddHeader(std::string_view firstBytes) {
    return firstBytes.size() >= sizeof kMagic &&
           std::memcmp(firstBytes.data(), kMagic, sizeof kMagic) == 0;
}

FileStatus SzddExpander::expand(const Read& read, const Write& write, const std::string& name) {
    ByteSource in(read);
    // A read error's own status wins; running out of bytes or a wrong magic becomes Corrupt,
    // naming the file.
    auto damaged = [&] {
        if (!in.status().ok()) {
            return in.status();
        }
        return FileStatus::error(FileStatus::Code::Corrupt, "Damaged compressed file " + name);
    };
    unsigned char header[kSzddHeaderSize];
    for (unsigned char& b : header) {
        if (!in.next(&b)) {
            return damaged();
        }
    }
    if (!isSzddHeader(std::string_view(reinterpret_cast<const char*>(header), sizeof header))) {
        return damaged();
    }
    // The length follows the 8-byte magic, the mode and the replaced character, at offset 10,
    // little-endian.
    const std::uint32_t length = coding::getLe32(reinterpret_cast<const char*>(header) + 10);

    std::array<unsigned char, 4096> window;
    window.fill(' ');
    std::size_t wpos = 4096 - 16;
    std::vector<char> out;
    out.reserve(65536);
    std::uint32_t produced = 0;
    // Every output byte also enters the window so that later references can copy it.
    auto emit = [&](unsigned char c) {
        window[wpos] = c;
        wpos = (wpos + 1) & 4095;
        out.push_back(static_cast<char>(c));
        ++produced;
    };
    auto flush = [&]() -> FileStatus {
        FileStatus st = out.empty() ? FileStatus::success() : write(out.data(), out.size());
        out.clear();
        return st;
    };

    while (produced < length) {
        unsigned char control = 0;
        if (!in.next(&control)) {
            return damaged();
        }
        for (int bit = 0; bit < 8 && produced < length; ++bit) {
            unsigned char b0 = 0;
            if (!in.next(&b0)) {
                return damaged();
            }
            if (control & (1u << bit)) {
                emit(b0);
                continue;
            }
            unsigned char b1 = 0;
            if (!in.next(&b1)) {
                return damaged();
            }
            // Example: b0 0x34 and b1 0x5A give position 0x534 and length 10 + 3 = 13.
            std::size_t from = b0 | ((b1 & 0xF0u) << 4);
            std::size_t count = (b1 & 0x0Fu) + 3;
            for (std::size_t i = 0; i < count && produced < length; ++i) {
                emit(window[(from + i) & 4095]);
            }
        }
        // Flushed only after whole control bytes, so the buffer can pass 60,000 bytes by at most
        // eight 18-byte references.
        if (out.size() >= 60000) {
            FileStatus st = flush();
            if (!st.ok()) {
                return st;
            }
        }
    }
    return flush();
}

}  // namespace ledgerly
