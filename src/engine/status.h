#pragma once
// Result of an engine operation: a kind, a message for the log or the user, and for a bad
// expression the 0-based byte position where parsing stopped.
#include <string>
#include <utility>

namespace ledgerly::engine {

class Status {
public:
    enum class Code {
        Ok,
        NotFound,         // the file or record does not exist
        Corrupt,          // the file exists but its bytes are not a valid table or index
        IoError,          // the system refused a read, write, rename...
        BadExpression,    // a query, sort or tag expression that does not compile
        InvalidArgument,  // a field list, name, record number... the engine cannot accept
        Locked,           // another process holds the table's lock
    };

    Status() = default;
    static Status ok() { return {}; }
    static Status notFound(std::string msg) { return {Code::NotFound, std::move(msg)}; }
    static Status corrupt(std::string msg) { return {Code::Corrupt, std::move(msg)}; }
    static Status ioError(std::string msg) { return {Code::IoError, std::move(msg)}; }
    static Status ioError(const std::string& what, int err);  // appends strerror(err)
    static Status invalid(std::string msg) { return {Code::InvalidArgument, std::move(msg)}; }
    static Status locked(std::string msg) { return {Code::Locked, std::move(msg)}; }
    static Status badExpression(std::string msg, int position);

    bool isOk() const { return code_ == Code::Ok; }
    explicit operator bool() const { return isOk(); }
    Code code() const { return code_; }
    const std::string& message() const { return message_; }
    int position() const { return position_; }  // -1 unless BadExpression
    std::string toString() const;

private:
    Status(Code code, std::string msg, int position = -1)
        : code_(code), message_(std::move(msg)), position_(position) {}

    Code code_ = Code::Ok;
    std::string message_;
    int position_ = -1;
};

}  // namespace ledgerly::engine
