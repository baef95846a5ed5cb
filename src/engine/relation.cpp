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
    table_.leavePartial();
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

void Relation::setReadFields(const std::vector<Field>& fields) {
    spans_.clear();
    results_.clear();
    std::vector<Span> spans{{0, 1}};  // the deletion mark
    for (Field f : fields) {
        if (f.valid() && f.index() < table_.fieldCount()) {
            const FieldInfo& info = table_.fieldInfo(f);
            spans.push_back(
                {static_cast<uint32_t>(info.offset), static_cast<uint32_t>(info.length)});
        }
    }
    if (fields.empty()) {
        return;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.offset < b.offset; });
    keptWidth_ = 0;
    for (const Span& sp : spans) {
        if (!spans_.empty() && sp.offset <= spans_.back().offset + spans_.back().length) {
            Span& last = spans_.back();
            last.length = std::max(last.length, sp.offset + sp.length - last.offset);
        } else {
            spans_.push_back(sp);
        }
    }
    for (const Span& sp : spans_) {
        keptWidth_ += sp.length;
    }
}

bool Relation::collect() {
    results_.clear();
    rows_.clear();
    kept_.clear();
    inRecordOrder_ = false;
    pos_ = 0;
    examined_ = 0;
    deletedSeen_ = 0;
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

    // Candidates: a tag answers `E = constant` (in record order), or else may bound the keys by a
    // prefix (in key order). They are read where they lie.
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
    int rangeTag = -1;
    if (!narrowed && ix != nullptr && query_) {
        rangeTag = rangeCandidates(*ix, *query_, count, source, &candidates);
        narrowed = rangeTag >= 0;
    }
    if (narrowed) {
        const bool inRangeOrder =
            rangeTag >= 0 && sort_ && ix->findTagByExpression(sortText_) == rangeTag;
        if (rangeTag >= 0 && !inRangeOrder) {
            std::sort(candidates.begin(), candidates.end());
        }
        for (uint32_t r : candidates) {
            if (r < 1 || r > count) {
                continue;
            }
            const char* rec = table_.recordAt(r);
            if (rec == nullptr) {
                status_ = Status::ioError("cannot read the records of " + table_.path());
                results_.clear();
                return false;
            }
            ++examined_;
            deletedSeen_ += rec[0] == '*' ? 1 : 0;
            if (rec[0] != '*' && query_->logical(rec, r)) {
                results_.push_back(r);
            }
        }
        if (sort_ && results_.size() > 1 && !inRangeOrder) {
            // The keys are made once and sorted eight bytes at a time (sortRun).
            const uint32_t kl = sort_->keyLength();
            std::vector<char> keys(results_.size() * size_t{kl});
            std::vector<SortItem> items(results_.size());
            for (size_t i = 0; i < results_.size(); ++i) {
                sort_->key(table_.recordAt(results_[i]), keys.data() + i * kl, results_[i]);
                items[i].index = static_cast<uint32_t>(i);
            }
            sortRun(items.data(), items.data() + items.size(), keys.data(), kl, 0);
            std::vector<uint32_t> sorted(results_.size());
            for (size_t i = 0; i < items.size(); ++i) {
                sorted[i] = results_[items[i].index];
            }
            results_.swap(sorted);
        }
        return !results_.empty();
    }

    // Otherwise one pass over the file in record order takes what the scan needs of each
    // record: the query's answer, the sort key (made once) and the kept fields.
    const int tag = sort_ && ix != nullptr ? ix->findTagByExpression(sortText_) : -1;
    std::vector<uint32_t> ordered;
    const bool inTagOrder = tag >= 0 && ix->ordered(tag, &ordered, count, source);
    const bool sorting = sort_ && !inTagOrder;
    const uint32_t kl = sorting ? sort_->keyLength() : 0;
    // Sized for every record up front: growing would copy them and touch fresh memory twice.
    std::vector<char> keys(size_t{count} * kl);
    std::vector<uint32_t> passed;
    passed.reserve(count);
    kept_.resize(spans_.empty() ? 0 : size_t{count} * keptWidth_);
    char* key = keys.data();
    char* kept = kept_.data();
    auto take = [&](uint32_t r, const char* rec) {
        ++examined_;
        if (rec[0] == '*') {
            ++deletedSeen_;
            return true;
        }
        if (query_ && !query_->logical(rec, r)) {
            return true;
        }
        passed.push_back(r);
        if (sorting) {
            sort_->key(rec, key, r);
            key += kl;
        }
        for (const Span& sp : spans_) {
            std::memcpy(kept, rec + sp.offset, sp.length);
            kept += sp.length;
        }
        return true;
    };
    mapped_ = table_.scansThroughMapping();
    if (mapped_) {
        table_.willReadAll();
        for (uint32_t r = 1; r <= count && s; ++r) {
            if (r + 4 <= count) {
                prefetchRecord(r + 4);
            }
            const char* rec = table_.recordAt(r);
            s = rec != nullptr ? Status::ok() : Status::ioError(table_.path());
            if (rec != nullptr) {
                take(r, rec);
            }
        }
    } else {
        s = table_.forEachRecord(take);
    }
    if (!s) {
        status_ = Status::ioError("cannot read the records of " + table_.path());
        kept_.clear();
        return false;
    }
    kept_.resize(passed.size() * size_t{keptWidth_});
    if (inTagOrder) {
        // The tag gives the order; a damaged tag lists no record twice.
        std::vector<uint32_t> rowOf(size_t{count} + 1, UINT32_MAX);
        for (uint32_t i = 0; i < passed.size(); ++i) {
            rowOf[passed[i]] = i;
        }
        results_.reserve(passed.size());
        rows_.reserve(passed.size());
        for (uint32_t r : ordered) {
            if (r >= 1 && r <= count && rowOf[r] != UINT32_MAX) {
                results_.push_back(r);
                rows_.push_back(rowOf[r]);
                rowOf[r] = UINT32_MAX;
            }
        }
    } else if (sorting && passed.size() > 1) {
        // The keys are sorted eight bytes at a time (sortRun).
        std::vector<SortItem> items(passed.size());
        for (size_t i = 0; i < items.size(); ++i) {
            items[i].index = static_cast<uint32_t>(i);
        }
        sortRun(items.data(), items.data() + items.size(), keys.data(), kl, 0);
        results_.resize(items.size());
        rows_.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            results_[i] = passed[items[i].index];
            rows_[i] = items[i].index;
        }
    } else {
        inRecordOrder_ = true;
        results_.swap(passed);
        rows_.resize(results_.size());
        for (uint32_t i = 0; i < rows_.size(); ++i) {
            rows_[i] = i;
        }
    }
    if (!spans_.empty()) {
        image_.assign(static_cast<size_t>(table_.layout().recordLength()), ' ');
    }
    return !results_.empty();
}

bool Relation::show() {
    const auto r = static_cast<int32_t>(results_[pos_]);
    if (spans_.empty() || kept_.empty()) {
        if (inRecordOrder_ && !mapped_) {
            // Read on in blocks, as the pass did.
            if (!blocks_) {
                blocks_ = table_.blockSource();
            }
            if (const char* bytes = blocks_(static_cast<uint32_t>(r)); bytes != nullptr) {
                table_.showPartial(r, bytes);
                return true;
            }
        }
        if (pos_ + 2 < results_.size()) {
            prefetchRecord(results_[pos_ + 2]);
        }
        return table_.go(r).isOk();
    }
    const char* from = kept_.data() + size_t{rows_[pos_]} * keptWidth_;
    for (const Span& sp : spans_) {
        std::memcpy(image_.data() + sp.offset, from, sp.length);
        from += sp.length;
    }
    table_.showPartial(r, image_.data());
    return true;
}

bool Relation::top() {
    if (!collect()) {
        return false;
    }
    return show();
}

bool Relation::skip(int n) {
    long next = static_cast<long>(pos_) + n;
    if (results_.empty() || next < 0 || next >= static_cast<long>(results_.size())) {
        pos_ = results_.empty() ? 0 : (next < 0 ? 0 : results_.size());
        return false;
    }
    pos_ = static_cast<size_t>(next);
    return show();
}

}  // namespace ledgerly::engine
