// Compiles expression text into nodes; every error names the byte position it stopped at.
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/expression.h"
#include "engine/expression_lexer.h"
#include "engine/expression_node.h"

namespace ledgerly::engine {

namespace {

using Type = Expression::Type;

// Nesting deeper than this is refused so evaluation cannot exhaust the stack.
constexpr int kMaxDepth = 200;
// Number literals beyond 20 digits (the widest numeric field) are refused, so no later
// conversion of a constant can overflow.
constexpr double kMaxNumber = 1e20;

}  // namespace

class ExpressionParser {
public:
    ExpressionParser(std::string_view src, const RecordLayout& layout, Expression* e)
        : lexer_(src), layout_(layout), e_(e) {}

    // Reads the first token, then parses the whole text as one .OR. expression. If text is left
    // over, compiling fails: for "A B" it fails with "unexpected text" at B. root_ and scratch_
    // are set only on success.
    Status run() {
        next();
        int root = parseOr();
        if (!status_) {
            return status_;
        }
        if (tok_.kind != Tok::End) {
            return fail("unexpected text", tok_.pos);
        }
        e_->root_ = root;
        // One buffer serves all text-producing nodes, and each node holds its own offset into it.
        // The extra byte keeps scratch_ at least one byte long, even when no node reserved any.
        e_->scratch_.resize(scratchSize_ + 1);
        return status_;
    }

private:
    // Keeps only the first error. Later calls return that error unchanged, and every parse step
    // returns -1 once status_ is false, so the message and position reported are those of the
    // first problem.
    Status fail(const std::string& msg, int pos) {
        if (status_) {
            status_ = Status::badExpression(msg, pos);
        }
        return status_;
    }

    void next() {
        tok_ = lexer_.next();
        lastEnd_ = lexer_.lastEnd();
    }

    // Children are always added before their parent, so a node's child indices are lower than its
    // own index. add() returns the new node's index.
    int add(Expression::Node n) {
        if (n.type == Type::Text || n.type == Type::Date) {
            // Every text-producing node owns a buffer; literals point elsewhere, and a text
            // field uses its buffer only for a value that must be decoded.
            if (n.op != Op::TextLit && (n.op != Op::Field || n.type == Type::Text)) {
                n.scratch = scratchSize_;
                scratchSize_ += n.maxLen;
            }
        }
        e_->nodes_.push_back(std::move(n));
        return static_cast<int>(e_->nodes_.size()) - 1;
    }

    const Expression::Node& node(int i) const { return e_->nodes_[static_cast<size_t>(i)]; }

    bool isText(int i) const { return node(i).type == Type::Text || node(i).type == Type::Date; }

    // The span starts where the caller's left operand started and ends at lastEnd_, which is the
    // end of the right operand's last token.
    int binary(Op op, Type type, int a, int b, int begin) {
        Expression::Node n;
        n.op = op;
        n.type = type;
        n.a = a;
        n.b = b;
        n.begin = begin;
        n.end = static_cast<int>(lastEnd_);
        return add(std::move(n));
    }

    // The loop makes .OR. left-associative: A .OR. B .OR. C builds Or(Or(A, B), C), and both nodes
    // start at A. A chain like this does not recurse, so it adds no depth.
    int parseOr() {
        int begin = tok_.pos;
        int left = parseAnd();
        while (status_ && tok_.kind == Tok::Or) {
            int at = tok_.pos;
            next();
            int right = parseAnd();
            if (!status_) {
                return -1;
            }
            if (node(left).type != Type::Logical || node(right).type != Type::Logical) {
                fail(".OR. needs true/false values on both sides", at);
                return -1;
            }
            left = binary(Op::Or, Type::Logical, left, right, begin);
        }
        return left;
    }

    int parseAnd() {
        int begin = tok_.pos;
        int left = parseNot();
        while (status_ && tok_.kind == Tok::And) {
            int at = tok_.pos;
            next();
            int right = parseNot();
            if (!status_) {
                return -1;
            }
            if (node(left).type != Type::Logical || node(right).type != Type::Logical) {
                fail(".AND. needs true/false values on both sides", at);
                return -1;
            }
            left = binary(Op::And, Type::Logical, left, right, begin);
        }
        return left;
    }

    int parseNot() {
        if (tok_.kind == Tok::Not) {
            int at = tok_.pos;
            // A run of .NOT. recurses once per operator, so it counts towards kMaxDepth. .NOT.
            // .NOT. X is accepted.
            if (++depth_ > kMaxDepth) {
                fail("expression is nested too deeply", at);
                return -1;
            }
            next();
            int operand = parseNot();
            --depth_;
            if (!status_) {
                return -1;
            }
            if (node(operand).type != Type::Logical) {
                fail(".NOT. needs a true/false value", at);
                return -1;
            }
            return binary(Op::Not, Type::Logical, operand, -1, at);
        }
        return parseRelation();
    }

    // Takes at most one comparison. In "A = B = C" the second '=' is left unread, and run() then
    // fails with "unexpected text" at that position.
    int parseRelation() {
        int begin = tok_.pos;
        int left = parseSum();
        if (!status_) {
            return -1;
        }
        Op op;
        switch (tok_.kind) {
            case Tok::Eq:
                op = Op::Eq;
                break;
            case Tok::Ne:
                op = Op::Ne;
                break;
            case Tok::Lt:
                op = Op::Lt;
                break;
            case Tok::Gt:
                op = Op::Gt;
                break;
            case Tok::Le:
                op = Op::Le;
                break;
            case Tok::Ge:
                op = Op::Ge;
                break;
            case Tok::Dollar:
                op = Op::Contains;
                break;
            default:
                return left;
        }
        int at = tok_.pos;
        next();
        int right = parseSum();
        if (!status_) {
            return -1;
        }
        bool textual = isText(left) && isText(right);
        bool numeric = node(left).type == Type::Number && node(right).type == Type::Number;
        bool logical = node(left).type == Type::Logical && node(right).type == Type::Logical;
        // $ needs text on both sides. The other operators accept two texts, two numbers, or two
        // logicals (logicals only for = and <>). A date counts as text here, so a date field
        // compared with a text literal is accepted.
        if (op == Op::Contains
                ? !textual
                : !(textual || numeric || (logical && (op == Op::Eq || op == Op::Ne)))) {
            fail("the two sides of this comparison have different types", at);
            return -1;
        }
        return binary(op, Type::Logical, left, right, begin);
    }

    int parseSum() {
        int begin = tok_.pos;
        int left = parseProduct();
        while (status_ && (tok_.kind == Tok::Plus || tok_.kind == Tok::Minus)) {
            bool plus = tok_.kind == Tok::Plus;
            int at = tok_.pos;
            next();
            int right = parseProduct();
            if (!status_) {
                return -1;
            }
            // Text + text is concatenation, and date operands count as text. The sum is taken in
            // 64 bits so that two large uint32_t lengths cannot wrap before they are checked
            // against the 1 MiB (1,048,576-byte) limit.
            if (plus && isText(left) && isText(right)) {
                uint64_t len = uint64_t{node(left).maxLen} + node(right).maxLen;
                if (len > 1u << 20) {
                    fail("text value is too long", at);
                    return -1;
                }
                // The result has a fixed length only when both parts do. For example, TRIM(A) + B
                // has a varying length.
                bool fixed = node(left).fixed && node(right).fixed;
                left = binary(Op::Concat, Type::Text, left, right, begin);
                e_->nodes_.back().maxLen = static_cast<uint32_t>(len);
                e_->nodes_.back().fixed = fixed;
                // The buffer was sized before maxLen was known: size it now.
                e_->nodes_.back().scratch = scratchSize_;
                scratchSize_ += static_cast<uint32_t>(len);
            } else if (node(left).type == Type::Number && node(right).type == Type::Number) {
                left = binary(plus ? Op::Add : Op::Sub, Type::Number, left, right, begin);
            } else {
                fail(plus ? "+ needs two texts or two numbers" : "- needs two numbers", at);
                return -1;
            }
        }
        return left;
    }

    int parseProduct() {
        int begin = tok_.pos;
        int left = parseUnary();
        while (status_ && (tok_.kind == Tok::Star || tok_.kind == Tok::Slash)) {
            bool mul = tok_.kind == Tok::Star;
            int at = tok_.pos;
            next();
            int right = parseUnary();
            if (!status_) {
                return -1;
            }
            if (node(left).type != Type::Number || node(right).type != Type::Number) {
                fail(mul ? "* needs two numbers" : "/ needs two numbers", at);
                return -1;
            }
            left = binary(mul ? Op::Mul : Op::Div, Type::Number, left, right, begin);
        }
        return left;
    }

    int parseUnary() {
        if (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus) {
            bool minus = tok_.kind == Tok::Minus;
            int at = tok_.pos;
            if (++depth_ > kMaxDepth) {
                fail("expression is nested too deeply", at);
                return -1;
            }
            next();
            int operand = parseUnary();
            --depth_;
            if (!status_) {
                return -1;
            }
            if (node(operand).type != Type::Number) {
                fail("a sign needs a number", at);
                return -1;
            }
            // Unary plus adds no node and returns the operand's own index, so +3 is still a bare
            // number literal to the constant check in parseFunction.
            return minus ? binary(Op::Neg, Type::Number, operand, -1, at) : operand;
        }
        return parsePrimary();
    }

    int parsePrimary();
    int parseFunction(const std::string& name, int at);

    ExpressionLexer lexer_;
    const RecordLayout& layout_;
    Expression* e_;
    size_t lastEnd_ = 0;
    Token tok_;
    Status status_;
    uint32_t scratchSize_ = 0;
    int depth_ = 0;

    friend class Expression;
};

// Each primary counts one level of depth. A parenthesis or function argument recurses through
// here, so the deepest possible nesting stays bounded by kMaxDepth.
int ExpressionParser::parsePrimary() {
    if (++depth_ > kMaxDepth) {
        fail("expression is nested too deeply", tok_.pos);
        return -1;
    }
    int result = -1;
    Token t = tok_;
    Expression::Node n;
    n.begin = t.pos;
    switch (t.kind) {
        case Tok::Number:
            // Refuses magnitudes of 1e20 and above. This includes the infinity that strtod returns
            // for very long digit strings.
            if (!(std::fabs(t.number) < kMaxNumber)) {
                fail("number out of range", t.pos);
                break;
            }
            next();
            n.op = Op::NumLit;
            n.type = Type::Number;
            n.number = t.number;
            n.end = static_cast<int>(lastEnd_);
            result = add(std::move(n));
            break;
        case Tok::String:
            next();
            n.op = Op::TextLit;
            n.type = Type::Text;
            n.text = t.text;
            // A text literal's length is its byte length. add() gives it no buffer, because
            // evaluation can point at n.text.
            n.maxLen = static_cast<uint32_t>(t.text.size());
            n.end = static_cast<int>(lastEnd_);
            result = add(std::move(n));
            break;
        case Tok::True:
        case Tok::False:
            next();
            n.op = Op::BoolLit;
            n.type = Type::Logical;
            // The logical value is stored in number, as 1 or 0.
            n.number = t.kind == Tok::True ? 1 : 0;
            n.end = static_cast<int>(lastEnd_);
            result = add(std::move(n));
            break;
        // Parentheses add no node: the inner expression's index is returned as is.
        case Tok::LParen:
            next();
            result = parseOr();
            if (status_ && tok_.kind != Tok::RParen) {
                fail("')' expected", tok_.pos);
                result = -1;
            } else if (status_) {
                next();
            }
            break;
        case Tok::Name: {
            next();
            // A name followed by '(' is a function call; any other name is a field. Blanks in
            // between do not matter, because the lexer skips them.
            if (tok_.kind == Tok::LParen) {
                next();
                result = parseFunction(t.text, t.pos);
                break;
            }
            int f = layout_.find(t.text);
            if (f < 0) {
                fail("unknown field " + t.text, t.pos);
                break;
            }
            const FieldInfo& info = layout_.fields()[static_cast<size_t>(f)];
            n.op = Op::Field;
            n.offset = static_cast<uint32_t>(info.offset);
            n.maxLen = static_cast<uint32_t>(info.length);
            n.fieldType = info.type;
            // Field types N and F are numbers, D is a date, L is logical, and every other type is
            // text. add() reserves a buffer of the field's length for text fields only.
            n.type = (info.type == 'N' || info.type == 'F') ? Type::Number
                     : info.type == 'D'                     ? Type::Date
                     : info.type == 'L'                     ? Type::Logical
                                                            : Type::Text;
            n.end = static_cast<int>(lastEnd_);
            result = add(std::move(n));
            break;
        }
        // Passes the lexer's own message and position through unchanged.
        case Tok::Error:
            fail(t.text, t.pos);
            break;
        case Tok::End:
            fail("value expected at the end", t.pos);
            break;
        default:
            fail("value expected", t.pos);
            break;
    }
    --depth_;
    return status_ ? result : -1;
}

// Called with the '(' already consumed. Each argument is a full .OR. expression, separated by
// commas. Only "()" gives no arguments; "F(,)" fails with "value expected" at the comma.
int ExpressionParser::parseFunction(const std::string& name, int at) {
    std::vector<int> args;
    std::vector<int> argPos;
    if (tok_.kind != Tok::RParen) {
        for (;;) {
            argPos.push_back(tok_.pos);
            int a = parseOr();
            if (!status_) {
                return -1;
            }
            args.push_back(a);
            if (tok_.kind == Tok::Comma) {
                next();
                continue;
            }
            break;
        }
    }
    if (tok_.kind != Tok::RParen) {
        fail("')' expected", tok_.pos);
        return -1;
    }
    next();
    // Checks the argument count. For example, SUBSTR(A) fails with "SUBSTR takes 2 to 3
    // arguments".
    auto arity = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi) {
            fail(name + " takes " + std::to_string(lo) +
                     (hi > lo ? " to " + std::to_string(hi) : std::string()) + " argument" +
                     (hi > 1 ? "s" : ""),
                 at);
            return false;
        }
        return true;
    };
    // When text is wanted, a date is accepted too, so UPPER or SUBSTR of a date field compiles.
    // argPos points the error at the start of that argument.
    auto want = [&](size_t i, bool text) {
        bool ok = text ? isText(args[i]) : node(args[i]).type == Type::Number;
        if (!ok) {
            fail(name + " needs " + (text ? "a text" : "a number") + " as argument " +
                     std::to_string(i + 1),
                 argPos[i]);
        }
        return ok;
    };
    // Only a number literal, or a minus sign directly on one, counts as a constant. So 3, -3 and
    // +3 qualify, but (3), 1+2 and a field do not.
    auto constant = [&](size_t i, double* v) {
        if (node(args[i]).op == Op::NumLit) {
            *v = node(args[i]).number;
            return true;
        }
        if (node(args[i]).op == Op::Neg && node(node(args[i]).a).op == Op::NumLit) {
            *v = -node(node(args[i]).a).number;
            return true;
        }
        return false;
    };
    Expression::Node n;
    n.begin = at;
    n.end = static_cast<int>(lastEnd_);
    n.a = args.empty() ? -1 : args[0];
    if (name == "UPPER" || name == "TRIM" || name == "RTRIM" || name == "LTRIM" ||
        name == "ALLTRIM") {
        if (!arity(1, 1) || !want(0, true)) {
            return -1;
        }
        n.op = name == "UPPER"     ? Op::Upper
               : name == "LTRIM"   ? Op::Ltrim
               : name == "ALLTRIM" ? Op::Alltrim
                                   : Op::Trim;
        n.type = Type::Text;
        n.maxLen = node(n.a).maxLen;
        // Only UPPER keeps a fixed length, because it keeps every character's byte length. The
        // trims can shorten the text.
        n.fixed = n.op == Op::Upper && node(n.a).fixed;
    } else if (name == "SUBSTR") {
        if (!arity(2, 3) || !want(0, true) || !want(1, false) ||
            (args.size() == 3 && !want(2, false))) {
            return -1;
        }
        n.op = Op::Substr;
        n.type = Type::Text;
        n.b = args[1];
        n.c = args.size() == 3 ? args[2] : -1;
        uint32_t srcLen = node(n.a).maxLen;
        double start = 0, len = 0;
        bool constStart = constant(1, &start);
        bool constLen = n.c < 0 || constant(2, &len);
        if (constStart && (start < 1 || start != std::floor(start))) {
            fail("SUBSTR starts at 1", argPos[1]);
            return -1;
        }
        // Checked only when the source always has the same byte length. For a 10-byte field F,
        // SUBSTR(F, 11) is refused, but SUBSTR(F, 10) is allowed.
        if (constStart && node(n.a).fixed && start > srcLen) {
            fail("SUBSTR starts beyond the end of the text", argPos[1]);
            return -1;
        }
        if (n.c >= 0 && constLen && (len < 0 || len != std::floor(len))) {
            fail("SUBSTR length must be 0 or more", argPos[2]);
            return -1;
        }
        // Start and length count characters, so the result's byte length varies; a character
        // is at most 4 bytes.
        n.maxLen = srcLen;
        n.fixed = false;
        if (constStart && constLen && node(n.a).fixed) {
            // start lies within the text (checked above); a longer length takes the rest.
            uint32_t rest = srcLen - static_cast<uint32_t>(start) + 1;
            // For a 10-byte field F, SUBSTR(F, 3, 2) gives rest = 8 and 2 * 4 = 8 >= 8, so the
            // buffer is 8 bytes. SUBSTR(F, 3, 1) gives 4 bytes, and SUBSTR(F, 3) gives 8 bytes.
            // With a start or length that is not constant, the buffer stays at the source's full
            // byte length.
            n.maxLen = n.c < 0 || len * 4 >= rest ? rest : static_cast<uint32_t>(len) * 4;
        }
    } else if (name == "DTOS" || name == "DTOC") {
        if (!arity(1, 1) || !want(0, true)) {
            return -1;
        }
        n.op = name == "DTOS" ? Op::Dtos : Op::Dtoc;
        n.type = Type::Text;
        // Any text argument is accepted, not only dates. The result buffer is 8 bytes.
        n.maxLen = 8;
    } else if (name == "STR") {
        if (!arity(1, 3) || !want(0, false) || (args.size() > 1 && !want(1, false)) ||
            (args.size() > 2 && !want(2, false))) {
            return -1;
        }
        // The width defaults to 10 and the decimals to 0. Both must be constants, because the
        // width sizes the result buffer. For example, STR(X, 8, 2) reserves 8 bytes and stores 2
        // in number.
        double width = 10, decimals = 0;
        if ((args.size() > 1 && !constant(1, &width)) ||
            (args.size() > 2 && !constant(2, &decimals)) || width < 1 || width > 40 ||
            decimals < 0 || decimals > 15) {
            fail("STR needs a constant width (1 to 40) and decimals (0 to 15)", at);
            return -1;
        }
        n.op = Op::Str;
        n.type = Type::Text;
        n.maxLen = static_cast<uint32_t>(width);
        n.number = decimals;
    } else if (name == "VAL") {
        if (!arity(1, 1) || !want(0, true)) {
            return -1;
        }
        n.op = Op::Val;
        n.type = Type::Number;
    } else if (name == "RECNO") {
        if (!arity(0, 0)) {
            return -1;
        }
        n.op = Op::Recno;
        n.type = Type::Number;
    } else if (name == "DELETED") {
        if (!arity(0, 0)) {
            return -1;
        }
        n.op = Op::Deleted;
        n.type = Type::Logical;
    } else {
        fail("unknown function " + name, at);
        return -1;
    }
    // add() reserves this node's buffer from the maxLen computed above. Number and logical results
    // get no buffer.
    return add(std::move(n));
}

// The parser's lexer views e->source_, which is the Expression's own copy of the text, so the
// caller's string need not outlive the call. status may be null. On failure, the partly built
// Expression is destroyed with e.
std::unique_ptr<Expression> Expression::compile(std::string_view source, const RecordLayout& layout,
                                                Status* status) {
    std::unique_ptr<Expression> e(new Expression());
    e->source_ = std::string(source);
    ExpressionParser parser(e->source_, layout, e.get());
    Status s = parser.run();
    if (status != nullptr) {
        *status = s;
    }
    if (!s) {
        return nullptr;
    }
    return e;
}

// Text inside quotes is copied exactly, keeping its case and blanks. Outside quotes, blanks are
// dropped and letters raised. For example, "upper( name ) = 'Ab c'" becomes "UPPER(NAME)='Ab c'".
// A [ opens a quote that only ] closes.
std::string Expression::normalise(std::string_view source) {
    std::string out;
    char quote = 0;
    for (char c : source) {
        if (quote != 0) {
            out += c;
            if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            quote = ']';
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace ledgerly::engine
