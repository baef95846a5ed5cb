// Range answers from an index tag: the query side (which terms bound a tag's keys) and the
// index side (the entries between the bounds).
#include <algorithm>
#include <cstring>

#include "engine/expression_node.h"
#include "engine/key_range.h"

namespace ledgerly::engine {

bool Expression::prefixRange(std::string_view tagExpression, const Expression& tag,
                             KeyRange* out) const {
    // Keys are the tag's text, fixed width: a prefix of the key is a prefix of the text.
    if (tag.type() != Type::Text || !tag.nodes_[static_cast<size_t>(tag.root_)].fixed) {
        return false;
    }
    const std::string want = normalise(tagExpression);
    const uint32_t width = tag.keyLength();
    bool found = false;
    for (int term : andTerms()) {
        const Node& n = nodes_[static_cast<size_t>(term)];
        if (n.op != Op::Eq && n.op != Op::Ge && n.op != Op::Gt && n.op != Op::Le &&
            n.op != Op::Lt) {
            continue;
        }
        const Node& sub = nodes_[static_cast<size_t>(n.a)];
        const Node& lit = nodes_[static_cast<size_t>(n.b)];
        if (sub.op != Op::Substr || lit.op != Op::TextLit || sub.c < 0) {
            continue;
        }
        const Node& start = nodes_[static_cast<size_t>(sub.b)];
        const Node& length = nodes_[static_cast<size_t>(sub.c)];
        if (start.op != Op::NumLit || start.number != 1 || length.op != Op::NumLit) {
            continue;
        }
        const std::string spanText = normalisedSpan(sub.a);
        // SUBSTR counts characters and the key bytes; a text no longer than n characters and
        // the key width compares with the key's first bytes as with the first n characters.
        if (spanText != want || static_cast<double>(lit.text.size()) > length.number ||
            lit.text.size() > width) {
            continue;
        }
        if (n.op != Op::Le && n.op != Op::Lt) {
            out->atLeast.push_back(lit.text);
        }
        if (n.op != Op::Ge && n.op != Op::Gt) {
            out->atMost.push_back(lit.text);
        }
        found = true;
    }
    return found;
}

Status IndexFile::range(int tag, const Expression::KeyRange& range, std::vector<uint32_t>* out,
                        uint32_t count, const RecordSource& records) {
    Status s = load(count, records);
    if (!s) {
        return s;
    }
    const Tag& t = tags_[static_cast<size_t>(tag)];
    const TagEntries& e = (*entries_)[static_cast<size_t>(tag)];
    const size_t kl = t.keyLength;
    auto compare = [&](size_t i, const std::string& bound) {
        const size_t n = std::min(bound.size(), kl);
        return std::memcmp(e.keys.data() + i * kl, bound.data(), n);
    };
    // The first entry not below every lower bound, the first one above any upper bound.
    size_t lo = 0;
    for (const std::string& b : range.atLeast) {
        size_t a = lo, z = e.recnos.size();
        while (a < z) {
            const size_t mid = (a + z) / 2;
            if (compare(mid, b) < 0) {
                a = mid + 1;
            } else {
                z = mid;
            }
        }
        lo = a;
    }
    size_t hi = e.recnos.size();
    for (const std::string& b : range.atMost) {
        size_t a = lo, z = hi;
        while (a < z) {
            const size_t mid = (a + z) / 2;
            if (compare(mid, b) <= 0) {
                a = mid + 1;
            } else {
                z = mid;
            }
        }
        hi = a;
    }
    out->assign(e.recnos.begin() + static_cast<ptrdiff_t>(lo),
                e.recnos.begin() + static_cast<ptrdiff_t>(std::max(lo, hi)));
    return Status::success();
}

int rangeCandidates(IndexFile& index, const Expression& query, uint32_t count,
                    const IndexFile::RecordSource& records, std::vector<uint32_t>* out) {
    for (int t = 0; t < index.tagCount(); ++t) {
        Expression::KeyRange bounds;
        if (query.prefixRange(index.tagExpression(t).source(), index.tagExpression(t), &bounds) &&
            index.range(t, bounds, out, count, records)) {
            return t;
        }
    }
    return -1;
}

}  // namespace ledgerly::engine
