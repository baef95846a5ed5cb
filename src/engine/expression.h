#pragma once
// dBASE expressions compiled once against a record layout and evaluated per record without
// allocating. Supported: field names; text in '...', "..." or [...]; numbers; .T. .F.;
// + (text concatenation of blank-padded values, or addition) - * /; UPPER, SUBSTR, DTOS,
// DTOC, TRIM, ALLTRIM, LTRIM, STR, VAL, RECNO, DELETED; $ = <> # < > <= >=; .NOT. .AND.
// .OR.; parentheses. Precedence, from tightest: functions and parentheses, unary sign,
// * /, + -, comparisons and $, .NOT., .AND., .OR.
//
// Text is compared as UTF-8: a text field whose bytes are not valid UTF-8 (written on
// Windows) is read as Windows-1252, so the same text in either encoding compares equal and
// sorts together. SUBSTR counts characters; UPPER keeps every character's byte length.
// Text comparison follows dBASE with EXACT off: for a = b, an empty b is true, a b longer
// than a is false, otherwise a must start with b. <, >, <=, >= order by code point with the
// same prefix rule for equality. An empty left side of $ is contained in every text. Dates
// are their 8 digits YYYYMMDD.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/record_layout.h"
#include "engine/status.h"

namespace ledgerly::engine {

class Expression {
public:
    enum class Type : uint8_t { Text, Number, Logical, Date };

    // Null with a BadExpression status (message and position) when the text does not compile.
    static std::unique_ptr<Expression> compile(std::string_view source, const RecordLayout& layout,
                                               Status* status);
    ~Expression();

    Type type() const;
    const std::string& source() const { return source_; }

    // Evaluation over the bytes of one record (deletion flag first). Results stay valid until
    // the next evaluation. `recno` feeds RECNO().
    std::string_view text(const char* record, uint32_t recno = 0) const;
    double number(const char* record, uint32_t recno = 0) const;
    bool logical(const char* record, uint32_t recno = 0) const;

    // Sort key: keyLength() bytes whose byte order (memcmp) is the value order. Text and dates
    // are blank-padded to their longest length; numbers are 8 order-preserving bytes.
    uint32_t keyLength() const;
    void key(const char* record, char* out, uint32_t recno = 0) const;
    // The key of a constant text or number as a tag of this expression stores it; false when
    // the types differ. For text `prefixLength` is the length of the value (shorter keys match
    // by prefix under EXACT off).
    bool constantKey(std::string_view text, double number, bool isText, char* out,
                     uint32_t* prefixLength) const;

    // For queries that an index tag can answer: when this is `E = constant` (or such a term
    // joined by .AND.) and the normalised text of E is `tagExpression`, writes the key to find
    // and the length of its prefix to compare, and returns true.
    bool equalityKey(std::string_view tagExpression, const Expression& tag, std::string* key,
                     uint32_t* prefixLength) const;

    // Bounds on a text tag's keys for queries that an index can answer by range: every record
    // satisfying this expression has a key whose first |b| bytes are >= each b of atLeast and
    // <= each b of atMost. Terms are `SUBSTR(E, 1, n) op 'text'` (op = >= > <= <) joined by
    // .AND., where E reads as `tagExpression` and the text is at most n bytes.
    struct KeyRange {
        std::vector<std::string> atLeast;
        std::vector<std::string> atMost;
    };
    bool prefixRange(std::string_view tagExpression, const Expression& tag, KeyRange* out) const;

    // Where the key of a tag on one field, or on fields joined by +, holds each field: its place
    // in the record and in the key. A text field's key bytes are its stored bytes wherever the
    // key's are ASCII (other text may have been converted from Windows-1252); a date's always;
    // a number field's key is its value (8 bytes, numberOfKey). False for other expressions.
    struct KeyPart {
        uint32_t recordOffset = 0;
        uint32_t keyOffset = 0;
        uint32_t length = 0;  // of the field in the record
        char fieldType = 'C';
    };
    bool keyParts(std::vector<KeyPart>* out) const;
    static double numberOfKey(const char* key);
    // The record bytes this expression reads, one (offset, length) per field reference.
    void fieldsRead(std::vector<std::pair<uint32_t, uint32_t>>* out) const;

    // Upper-cased text without blanks outside quotes: how two expressions are compared.
    static std::string normalise(std::string_view source);

    struct Node;

private:
    Expression() = default;
    friend class ExpressionParser;

    // The terms of the .AND. chain from the root (the root alone when it is no .AND.), in the
    // order the index answers try them, and the normalised source text of one node.
    std::vector<int> andTerms() const;
    std::string normalisedSpan(int node) const;

    std::string source_;
    std::vector<Node> nodes_;
    int root_ = -1;
    mutable std::vector<char> scratch_;
};

}  // namespace ledgerly::engine
