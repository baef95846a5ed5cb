#include "engine/status.h"

#include "engine/env.h"

#include <cstring>

namespace ledgerly::engine {

Status Status::ioError(const std::string& what, int err) {
    return {Code::IoError, what + ": " + errorText(err)};
}

Status Status::badExpression(std::string msg, int position) {
    return {Code::BadExpression, std::move(msg), position};
}

std::string Status::toString() const {
    const char* kind = "OK";
    switch (code_) {
        case Code::Ok:
            return kind;
        case Code::NotFound:
            kind = "Not found";
            break;
        case Code::Corrupt:
            kind = "Corrupt";
            break;
        case Code::IoError:
            kind = "I/O error";
            break;
        case Code::BadExpression:
            kind = "Bad expression";
            break;
        case Code::InvalidArgument:
            kind = "Invalid argument";
            break;
        case Code::Locked:
            kind = "Locked";
            break;
    }
    std::string s = std::string(kind) + ": " + message_;
    if (position_ >= 0) {
        s += " (at position " + std::to_string(position_ + 1) + ")";
    }
    return s;
}

}  // namespace ledgerly::engine
