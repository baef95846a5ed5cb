#pragma once
// Inside of a compiled expression: a flat array of nodes, children by index.
#include <cstdint>
#include <string>

#include "engine/expression.h"

namespace ledgerly::engine {

enum class Op : uint8_t {
    Field,
    TextLit,
    NumLit,
    BoolLit,
    Concat,
    Add,
    Sub,
    Mul,
    Div,
    Neg,
    Upper,
    Substr,
    Dtos,
    Dtoc,
    Trim,
    Ltrim,
    Alltrim,
    Str,
    Val,
    Recno,
    Deleted,
    Contains,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Not,
    And,
    Or,
};

struct Expression::Node {
    Op op = Op::TextLit;
    Type type = Type::Text;
    int a = -1, b = -1, c = -1;  // children
    uint32_t maxLen = 0;         // longest text result, in bytes
    bool fixed = true;           // text result always maxLen bytes long
    uint32_t scratch = 0;        // offset of this node's result buffer in scratch_
    uint32_t offset = 0;         // field: byte offset in the record
    char fieldType = 'C';
    std::string text;        // text literal
    double number = 0;       // number literal, or the SUBSTR/STR constants
    int begin = 0, end = 0;  // source span
};

}  // namespace ledgerly::engine
