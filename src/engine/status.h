#pragma once
// The result of every operation that can fail, from the engine's file access up to the message
// box: a kind, a message naming what failed (ready for the user once the caller has put the
// user's file names in it), and for a bad expression the 0-based byte position where parsing
// stopped.
#include <string>
#include <utility>

namespace ledgerly {

struct Status {
    enum class Code {
        Ok,
        NotFound,         // the file or record does not exist
        Corrupt,          // the file exists but its bytes are not a valid table, index or document
        IoError,          // the system refused a read, write, rename...
        BadExpression,    // a query, sort or tag expression that does not compile
        InvalidArgument,  // a field list, name, record number... that cannot be accepted
        Locked,           // another window or program holds the file
        TooLarge,         // the file is larger than its reader takes
        Cancelled,        // the user stopped a long operation
    };

    Code code = Code::Ok;
    std::string message;
    int position = -1;  // -1 unless BadExpression

    static Status success() { return {}; }
    static Status error(Code code, std::string message) { return {code, std::move(message)}; }
    static Status notFound(std::string msg) { return {Code::NotFound, std::move(msg)}; }
    static Status corrupt(std::string msg) { return {Code::Corrupt, std::move(msg)}; }
    static Status ioError(std::string msg) { return {Code::IoError, std::move(msg)}; }
    static Status ioError(const std::string& what, int err);  // appends strerror(err)
    static Status invalid(std::string msg) { return {Code::InvalidArgument, std::move(msg)}; }
    static Status locked(std::string msg) { return {Code::Locked, std::move(msg)}; }
    static Status cancelled(std::string msg) { return {Code::Cancelled, std::move(msg)}; }
    static Status badExpression(std::string msg, int position) {
        return {Code::BadExpression, std::move(msg), position};
    }
    // An error from errno after an operation on path: "<what> <path>: <reason>", NotFound for
    // ENOENT.
    static Status fromErrno(int err, const std::string& what, const std::string& path);

    bool ok() const { return code == Code::Ok; }
    explicit operator bool() const { return ok(); }
    bool notFound() const { return code == Code::NotFound; }
    bool locked() const { return code == Code::Locked; }
    bool cancelled() const { return code == Code::Cancelled; }
    // The kind and the message, for logs and test output.
    std::string toString() const;
};

namespace engine {
using Status = ledgerly::Status;
}

}  // namespace ledgerly
