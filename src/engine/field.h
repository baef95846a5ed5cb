#pragma once
// Field and tag descriptions passed to Table::create and Table::createIndex, and the field
// handle returned by Table::field.
#include <cstdint>
#include <string>

namespace ledgerly::engine {

// One column of a new table. type: 'C' text (1..65,534 bytes), 'N' number (1..20 digits,
// decimals < length), 'D' date (length 8, YYYYMMDD). The name is at most 10 characters of
// A-Z, 0-9 and '_' (lower case is raised).
struct FieldSpec {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

// One tag of an index file: a name of at most 10 characters and a key expression.
// Keys are ascending, duplicates allowed, no filter.
struct TagSpec {
    std::string name;
    std::string expression;
};

// A column of an open table, as read from its header.
struct FieldInfo {
    std::string name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0;  // byte offset inside the record (the deletion flag is byte 0)
};

// Handle of a field of one open table; invalid when the name was not found.
class Field {
public:
    Field() = default;
    explicit Field(int index) : index_(index) {}
    bool valid() const { return index_ >= 0; }
    explicit operator bool() const { return valid(); }
    int index() const { return index_; }
    bool operator==(const Field&) const = default;

private:
    int index_ = -1;
};

}  // namespace ledgerly::engine
