// Any bytes through the text rules of tables and document files: decoding (UTF-8, else
// Windows-1252), cutting at a byte limit and upper-casing. The results must be valid UTF-8
// and a cut must never split a character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text_codec.h"

using namespace ledgerly::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = text::toUtf8(in);
    if (!text::isValidUtf8(utf8)) {
        std::abort();
    }
    for (size_t limit : {size_t{0}, size_t{1}, size / 2, size_t{31}, size}) {
        size_t n = text::cutLength(utf8, limit);
        if (n > limit || !text::isValidUtf8(std::string_view(utf8).substr(0, n))) {
            std::abort();
        }
    }
    std::string upper(utf8.size(), '\0');
    text::upper(utf8.data(), upper.data(), utf8.size());
    if (!text::isValidUtf8(upper)) {
        std::abort();
    }
    return 0;
}
