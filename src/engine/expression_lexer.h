#pragma once
// Splits expression text into tokens, each with its byte position for error messages.
#include <cstddef>
#include <string>
#include <string_view>

namespace ledgerly::engine {

enum class Tok {
    End,
    Number,
    String,
    Name,
    LParen,
    RParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Dollar,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    Not,
    True,
    False,
    Error
};

struct Token {
    Tok kind = Tok::End;
    int pos = 0;
    std::string text;
    double number = 0;
};

class ExpressionLexer {
public:
    explicit ExpressionLexer(std::string_view src) : src_(src) {}
    // The next token; End at the end of the text, Error (with a message in text) for
    // characters that start no token, unterminated text and unknown .WORD. operators.
    Token next();
    // Where the token before the last next() ended.
    size_t lastEnd() const { return lastEnd_; }

private:
    std::string_view src_;
    size_t pos_ = 0;
    size_t lastEnd_ = 0;
};

}  // namespace ledgerly::engine
