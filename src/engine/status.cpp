/*
 * Builds Status values for I/O failures from errno codes, and renders any Status as a line of text
 * for logs.
 */
#include "engine/status.h"

#include <cerrno>

#include "engine/env.h"

namespace ledgerly {

Status Status::ioError(const std::string& what, int err) {
    // The system's text for err follows the message after a colon.
    return {Code::IoError, what + ": " + engine::errorText(err)};
}

Status Status::fromErrno(int err, const std::string& what, const std::string& path) {
    // ENOENT maps to NotFound and every other errno to IoError, with the message laid out as
    // "<what> <path>: <reason>".
    return {err == ENOENT ? Code::NotFound : Code::IoError,
            what + " " + path + ": " + engine::errorText(err)};
}

std::string Status::toString() const {
    const char* kind = "OK";
    switch (code) {
        case Code::Ok:
            // Ok prints "OK" alone, without its message.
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
        case Code::TooLarge:
            kind = "Too large";
            break;
        case Code::Cancelled:
            kind = "Cancelled";
            break;
    }
    std::string s = std::string(kind) + ": " + message;
    // The stored position counts from 0, but the text counts from 1: position 0 prints "(at
    // position 1)".
    if (position >= 0) {
        s += " (at position " + std::to_string(position + 1) + ")";
    }
    return s;
}

}  // namespace ledgerly
