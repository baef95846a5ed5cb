/*
 * Turns expression text into tokens one at a time, on demand. next() skips blanks, records where
 * the previous token ended, and then picks the token kind from its first character: punctuation
 * and comparison operators, quoted text, dotted words such as .AND., numbers, and names. The
 * parser calls next() again and again. It reads lastEnd() after each call to close the source span
 * of the node it just built. pos_ and lastEnd_ are the only state, and they persist between calls.
 */
#include "engine/expression_lexer.h"

#include <cctype>
#include <cstdlib>

namespace ledgerly::engine {

Token ExpressionLexer::next() {
    // Taken before the blanks are skipped, so lastEnd_ is the end of the previous token and not
    // the start of this one. Node spans built from it therefore leave out trailing blanks.
    lastEnd_ = pos_;
    while (pos_ < src_.size() && std::isspace(static_cast<unsigned char>(src_[pos_]))) {
        ++pos_;
    }
    Token tok;
    tok.pos = static_cast<int>(pos_);
    // At the end of the text, tok keeps its default kind End, and its position is the length of
    // the text.
    if (pos_ >= src_.size()) {
        return tok;
    }
    char c = src_[pos_];
    auto single = [&](Tok k) {
        tok.kind = k;
        ++pos_;
        return tok;
    };
    switch (c) {
        case '(':
            return single(Tok::LParen);
        case ')':
            return single(Tok::RParen);
        case ',':
            return single(Tok::Comma);
        case '+':
            return single(Tok::Plus);
        case '-':
            return single(Tok::Minus);
        case '*':
            return single(Tok::Star);
        case '/':
            return single(Tok::Slash);
        case '$':
            return single(Tok::Dollar);
        case '=':
            // "==" is read as "=": this step skips the second '=', and single() skips the first.
            pos_ += (pos_ + 1 < src_.size() && src_[pos_ + 1] == '=') ? 1 : 0;
            return single(Tok::Eq);
        case '#':
            return single(Tok::Ne);
        // A lone '!' means .NOT.; "!=" means not equal, the same as # and <>.
        case '!':
            if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '=') {
                ++pos_;
                return single(Tok::Ne);
            }
            return single(Tok::Not);
        case '<':
            if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '>') {
                ++pos_;
                return single(Tok::Ne);
            }
            if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '=') {
                ++pos_;
                return single(Tok::Le);
            }
            return single(Tok::Lt);
        case '>':
            if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '=') {
                ++pos_;
                return single(Tok::Ge);
            }
            return single(Tok::Gt);
        // The text ends at the first matching close character and has no escapes, so a text cannot
        // contain its own delimiter. For example, [it's] gives it's. On an error pos_ is not
        // advanced, so calling next() again returns the same error.
        case '\'':
        case '"':
        case '[': {
            char close = c == '[' ? ']' : c;
            size_t endq = src_.find(close, pos_ + 1);
            if (endq == std::string_view::npos) {
                tok.kind = Tok::Error;
                tok.text = "unterminated text";
                return tok;
            }
            tok.kind = Tok::String;
            tok.text = std::string(src_.substr(pos_ + 1, endq - pos_ - 1));
            pos_ = endq + 1;
            return tok;
        }
        default:
            break;
    }
    if (c == '.') {
        // .AND. .OR. .NOT. .T. .F. or a number like .5
        size_t k = pos_ + 1;
        while (k < src_.size() && std::isalpha(static_cast<unsigned char>(src_[k]))) {
            ++k;
        }
        // A dotted word needs at least one letter and a closing dot, and case does not matter.
        // ".5" has no letters and falls through to the number path. ".T" with no closing dot falls
        // through too, and that path rejects the lone "." as "unexpected '.'".
        if (k > pos_ + 1 && k < src_.size() && src_[k] == '.') {
            std::string word(src_.substr(pos_ + 1, k - pos_ - 1));
            for (char& ch : word) {
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            Tok kind = Tok::Error;
            if (word == "AND") {
                kind = Tok::And;
            } else if (word == "OR") {
                kind = Tok::Or;
            } else if (word == "NOT") {
                kind = Tok::Not;
            } else if (word == "T" || word == "Y") {
                kind = Tok::True;
            } else if (word == "F" || word == "N") {
                kind = Tok::False;
            }
            if (kind == Tok::Error) {
                tok.kind = Tok::Error;
                tok.text = "unknown operator ." + word + ".";
                return tok;
            }
            tok.kind = kind;
            pos_ = k + 1;
            return tok;
        }
    }
    // Takes digits with at most one dot and no sign (the parser handles signs as unary operators).
    // So "1.2.3" becomes 1.2 followed by .3, and "5." is 5.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
        size_t k = pos_;
        bool dot = false;
        while (k < src_.size() &&
               (std::isdigit(static_cast<unsigned char>(src_[k])) || (src_[k] == '.' && !dot))) {
            dot = dot || src_[k] == '.';
            ++k;
        }
        std::string num(src_.substr(pos_, k - pos_));
        if (num == ".") {
            tok.kind = Tok::Error;
            tok.text = "unexpected '.'";
            return tok;
        }
        tok.kind = Tok::Number;
        tok.number = std::strtod(num.c_str(), nullptr);
        pos_ = k;
        return tok;
    }
    // Names are raised to upper case, so the parser's checks against "UPPER", "SUBSTR" and the
    // other function names match in any case.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        size_t k = pos_;
        while (k < src_.size() &&
               (std::isalnum(static_cast<unsigned char>(src_[k])) || src_[k] == '_')) {
            ++k;
        }
        tok.kind = Tok::Name;
        tok.text = std::string(src_.substr(pos_, k - pos_));
        for (char& ch : tok.text) {
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        pos_ = k;
        return tok;
    }
    // Any other character, for example '&', is an error at its position, and pos_ stays where it
    // was.
    tok.kind = Tok::Error;
    tok.text = std::string("unexpected character '") + c + "'";
    return tok;
}

}  // namespace ledgerly::engine
