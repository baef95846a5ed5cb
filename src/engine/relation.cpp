#include "engine/relation.h"

#include <algorithm>
#include <cstring>

#include "engine/index_file.h"
#include "engine/key_range.h"
#include "engine/table.h"

namespace ledgerly::engine {

namespace {

struct SortItem {
    uint64_t head = 0;   // eight key bytes from the current depth on, big-endian
    uint32_t index = 0;  // position in the record-ordered results
};

// Sorts items whose keys agree on their first `depth` bytes by the rest of the key, then by
// record order. Each pass compares eight key bytes held in the item, so the sort moves small
// items and the keys are read once per pass; only items that tie go on to the next eight.
void sortRun(SortItem* begin, SortItem* end, const char* keys, uint32_t kl, uint32_t depth) {
    for (SortItem* it = begin; it != end; ++it) {
        const char* k = keys + size_t{it->index} * kl;
        uint64_t v = 0;
        for (uint32_t b = depth; b < depth + 8; ++b) {
            v = (v << 8) | (b < kl ? static_cast<unsigned char>(k[b]) : 0u);
        }
        it->head = v;
    }
    std::sort(begin, end, [](const SortItem& a, const SortItem& b) {
        return a.head != b.head ? a.head < b.head : a.index < b.index;
    });
    if (depth + 8 >= kl) {
        return;
    }
    for (SortItem* run = begin; run != end;) {
        SortItem* next = run + 1;
        while (next != end && next->head == run->head) {
            ++next;
        }
        if (next - run > 1) {
            sortRun(run, next, keys, kl, depth + 8);
        }
        run = next;
    }
}

}  // namespace

Relation::Relation(Table& table) : table_(table) {}

Relation::~Relation() {
    while (locks_ > 0) {
        unlock();
    }
}

const Status& Relation::status() const {
    if (!queryStatus_) {
        return queryStatus_;
    }
    if (!sortStatus_) {
        return sortStatus_;
    }
    return status_;
}

Status Relation::setQuery(std::string_view expression) {
    query_.reset();
    results_.clear();
    queryStatus_ = Status::ok();
    if (expression.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return queryStatus_;
    }
    Status s;
    query_ = Expression::compile(expression, table_.layout(), &s);
    if (query_ && query_->type() != Expression::Type::Logical) {
        query_.reset();
        s = Status::badExpression("a query must be true or false", 0);
    }
    queryStatus_ = s;
    return s;
}

Status Relation::setSort(std::string_view expression) {
    sort_.reset();
    sortText_.clear();
    results_.clear();
    sortStatus_ = Status::ok();
    if (expression.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Status::ok();
    }
    Status s;
    sort_ = Expression::compile(expression, table_.layout(), &s);
    if (!s) {
        sortStatus_ = s;
    } else {
        sortText_ = std::string(expression);
    }
    return s;
}

Status Relation::lock() {
    Status s = table_.lock();
    if (s) {
        ++locks_;
    }
    return s;
}

void Relation::unlock() {
    if (locks_ > 0) {
        --locks_;
        table_.unlock();
    }
}

void Relation::prefetchRecord(uint32_t recno) {
    // Records are kilobytes apart, too far for the hardware to guess: ask for the first lines.
    const char* p = table_.recordAt(recno);
    if (p != nullptr) {
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
    }
}

bool Relation::collect() {
    results_.clear();
    pos_ = 0;
    examined_ = 0;
    status_ = Status::ok();
    if (!queryStatus_ || !sortStatus_) {
        return false;
    }
    if (!table_.isOpen()) {
        status_ = Status::invalid("table is closed");
        return false;
    }
    Status s = table_.flush();
    if (!s) {
        status_ = s;
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(table_.recordCount());
    IndexFile* ix = table_.index();
    auto source = [this](uint32_t n) { return table_.recordAt(n); };

    // Candidates: a tag answers `E = constant`, otherwise every record.
    std::vector<uint32_t> candidates;
    bool narrowed = false;
    if (ix != nullptr && query_) {
        for (int t = 0; t < ix->tagCount() && !narrowed; ++t) {
            std::string key;
            uint32_t prefix = 0;
            if (query_->equalityKey(ix->tagExpression(t).source(), ix->tagExpression(t), &key,
                                    &prefix)) {
                if (ix->equal(t, std::string_view(key.data(), prefix), &candidates, count,
                              source)) {
                    narrowed = true;
                }
            }
        }
    }
    // Otherwise a tag may bound the keys by prefix; its candidates come in key order.
    int rangeTag = -1;
    if (!narrowed && ix != nullptr && query_) {
        rangeTag = rangeCandidates(*ix, *query_, count, source, &candidates);
        narrowed = rangeTag >= 0;
    }
    const bool inRangeOrder =
        rangeTag >= 0 && sort_ && ix->findTagByExpression(sortText_) == rangeTag;
    if (rangeTag >= 0 && !inRangeOrder) {
        std::sort(candidates.begin(), candidates.end());
    }
    bool readFailed = false;
    auto accept = [&](uint32_t r) -> bool {
        const char* rec = table_.recordAt(r);
        if (rec == nullptr) {
            readFailed = true;
            return false;
        }
        ++examined_;
        if (rec[0] == '*') {
            return false;
        }
        return !query_ || query_->logical(rec, r);
    };
    // A tag on the sort expression gives the order. The records are then examined in that
    // order, so each is read once, just before the caller reads it.
    std::vector<uint32_t> ordered;
    const int tag = !narrowed && sort_ && ix != nullptr ? ix->findTagByExpression(sortText_) : -1;
    const bool inTagOrder = tag >= 0 && ix->ordered(tag, &ordered, count, source);
    if (narrowed) {
        for (uint32_t r : candidates) {
            if (r >= 1 && r <= count && accept(r)) {
                results_.push_back(r);
            }
        }
    } else if (inTagOrder) {
        results_.reserve(ordered.size());
        table_.willReadAll();
        std::vector<bool> seen(size_t{count} + 1);  // a damaged tag lists no record twice
        for (size_t i = 0; i < ordered.size(); ++i) {
            if (i + 4 < ordered.size() && ordered[i + 4] >= 1 && ordered[i + 4] <= count) {
                prefetchRecord(ordered[i + 4]);
            }
            const uint32_t r = ordered[i];
            if (r >= 1 && r <= count && !seen[r]) {
                seen[r] = true;
                if (accept(r)) {
                    results_.push_back(r);
                }
            }
        }
    } else {
        results_.reserve(count);
        table_.willReadAll();
        for (uint32_t r = 1; r <= count; ++r) {
            if (r + 4 <= count) {
                prefetchRecord(r + 4);
            }
            if (accept(r)) {
                results_.push_back(r);
            }
        }
    }
    if (readFailed) {
        status_ = Status::ioError("cannot read the records of " + table_.path());
        results_.clear();
        return false;
    }
    if (!sort_ || results_.size() < 2 || inTagOrder || inRangeOrder) {
        return !results_.empty();
    }

    // Otherwise the keys are made once and sorted, eight bytes at a time (sortRun).
    const uint32_t kl = sort_->keyLength();
    std::vector<char> keys(results_.size() * size_t{kl});
    std::vector<SortItem> items(results_.size());
    for (size_t i = 0; i < results_.size(); ++i) {
        if (i + 4 < results_.size()) {
            prefetchRecord(results_[i + 4]);
        }
        sort_->key(table_.recordAt(results_[i]), keys.data() + i * kl, results_[i]);
        items[i].index = static_cast<uint32_t>(i);
    }
    sortRun(items.data(), items.data() + items.size(), keys.data(), kl, 0);
    std::vector<uint32_t> sorted(results_.size());
    for (size_t i = 0; i < items.size(); ++i) {
        sorted[i] = results_[items[i].index];
    }
    results_.swap(sorted);
    return true;
}

bool Relation::top() {
    if (!collect()) {
        return false;
    }
    return table_.go(static_cast<int32_t>(results_[0])).isOk();
}

bool Relation::skip(int n) {
    long next = static_cast<long>(pos_) + n;
    if (results_.empty() || next < 0 || next >= static_cast<long>(results_.size())) {
        pos_ = results_.empty() ? 0 : (next < 0 ? 0 : results_.size());
        return false;
    }
    pos_ = static_cast<size_t>(next);
    if (pos_ + 2 < results_.size()) {
        prefetchRecord(results_[pos_ + 2]);
    }
    return table_.go(static_cast<int32_t>(results_[pos_])).isOk();
}

}  // namespace ledgerly::engine
