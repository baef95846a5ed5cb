#include "store/text_encoding.h"

#include "engine/text_codec.h"

// Document files follow the same byte rules as the tables, so the engine's codec serves both.
namespace ledgerly {

bool isValidUtf8(std::string_view bytes) {
    return engine::text::isValidUtf8(bytes);
}

std::string textFromFileBytes(std::string_view bytes) {
    return engine::text::toUtf8(bytes);
}

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    return std::string(text.substr(0, engine::text::cutLength(text, maxBytes)));
}

}  // namespace ledgerly
