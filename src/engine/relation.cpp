/*
 * Finds the records of a table that satisfy a query, orders them by a sort expression, and then
 * makes them current one at a time. collect() picks one of three routes: a tag narrows the
 * candidates, the index answers alone (collectFromIndex), or one pass over every record gathers
 * the query's answer, the sort keys and the kept bytes of a covering read. show() then makes
 * result pos_ current, either by going to the record or by building a partial image from the kept
 * bytes or the index keys. setQuery, setSort and setReadFields each clear the results, so top()
 * must run again before skip().
 */
#include "engine/relation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/index_file.h"
#include "engine/key_range.h"
#include "engine/table.h"
#include "engine/text_codec.h"

namespace ledgerly::engine {

namespace {

// An item names its key only by position in a packed key array (kl bytes each), so sorting moves
// twelve-byte items and never the keys.
struct SortItem {
    uint64_t head = 0;   // eight key bytes from the current depth on, big-endian
    uint32_t index = 0;  // position in the record-ordered results
};

// Sorts items whose keys agree on their first `depth` bytes by the rest of the key, then by
// record order. Each pass compares eight key bytes held in the item, so the sort moves small
// items and the keys are read once per pass; only items that tie go on to the next eight.
void sortRun(SortItem* begin, SortItem* end, const char* keys, uint32_t kl, uint32_t depth) {
    // Loads key bytes depth..depth+7 big-endian and pads with zeros past the key's end. For
    // example, with kl=10 and depth=8, bytes 8 and 9 are followed by six zero bytes, so comparing
    // heads as integers matches a bytewise comparison.
    for (SortItem* it = begin; it != end; ++it) {
        const char* k = keys + size_t{it->index} * kl;
        uint64_t v = 0;
        for (uint32_t b = depth; b < depth + 8; ++b) {
            v = (v << 8) | (b < kl ? static_cast<unsigned char>(k[b]) : 0u);
        }
        it->head = v;
    }
    // Ties on the whole head fall back to the index, which follows record order, so equal keys
    // keep record order.
    std::sort(begin, end, [](const SortItem& a, const SortItem& b) {
        return a.head != b.head ? a.head < b.head : a.index < b.index;
    });
    // Once the head has reached the key's end, equal heads mean equal keys and nothing is left to
    // compare.
    if (depth + 8 >= kl) {
        return;
    }
    // Each run of equal heads is sorted again on the next eight bytes; a run of one is already in
    // place.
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

// Calls table_.leavePartial(), then unlocks once for each lock() that succeeded, so table locks
// taken through this relation end with it.
Relation::~Relation() {
    table_.leavePartial();
    while (locks_ > 0) {
        unlock();
    }
}

// A compile error of the query comes first, then one of the sort, then the outcome of the last
// scan.
const Status& Relation::status() const {
    if (!queryStatus_) {
        return queryStatus_;
    }
    if (!sortStatus_) {
        return sortStatus_;
    }
    return status_;
}

// A whitespace-only text leaves query_ null, which collect() reads as "every record".
Status Relation::setQuery(std::string_view expression) {
    query_.reset();
    results_.clear();
    queryStatus_ = Status::success();
    if (expression.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return queryStatus_;
    }
    Status s;
    query_ = Expression::compile(expression, table_.layout(), &s);
    // A query that compiles to a non-logical value is rejected at position 0 and leaves no query.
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
    sortStatus_ = Status::success();
    if (expression.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Status::success();
    }
    Status s;
    sort_ = Expression::compile(expression, table_.layout(), &s);
    // sortText_ is kept only when the sort compiles, because collect() uses it to find a tag whose
    // expression is the same text.
    if (!s) {
        sortStatus_ = s;
    } else {
        sortText_ = std::string(expression);
    }
    return s;
}

// locks_ counts only the successful locks, so unlock() and the destructor release no more than
// were taken.
Status Relation::lock() {
    Status s = table_.lock();
    if (s) {
        ++locks_;
    }
    return s;
}

// Extra calls do nothing once every lock taken here has been released.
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

// Any change of the read fields drops the results, since kept_ and rows_ would no longer match the
// spans.
void Relation::setReadFields(const std::vector<Field>& fields) {
    spans_.clear();
    results_.clear();
    readFields_.clear();
    // The deletion mark is always kept so that a shown image still reads as deleted or not.
    std::vector<Span> spans{{0, 1}};  // the deletion mark
    for (Field f : fields) {
        // Invalid fields and fields beyond the table are skipped. If every given field is skipped,
        // the only span kept is the deletion mark.
        if (f.valid() && f.index() < table_.fieldCount()) {
            const FieldInfo& info = table_.fieldInfo(f);
            spans.push_back(
                {static_cast<uint32_t>(info.offset), static_cast<uint32_t>(info.length)});
            // readFields_ keeps each field unmerged, for collectFromIndex to match against key
            // parts.
            readFields_.emplace_back(spans.back().offset, spans.back().length);
        }
    }
    // With no fields given, spans_ stays empty, and every scan and show reads whole records.
    if (fields.empty()) {
        return;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.offset < b.offset; });
    keptWidth_ = 0;
    for (const Span& sp : spans) {
        // Spans that overlap or touch are merged. For example, {0,1},{1,10},{5,3} become {0,11},
        // so keptWidth_ is 11 bytes per record.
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
    fromIndex_ = false;
    snapshot_.reset();
    orderEntries_ = nullptr;
    columns_.clear();
    entryOf_.clear();
    extra_.reset();
    pos_ = 0;
    examined_ = 0;
    deletedSeen_ = 0;
    status_ = Status::success();
    // A query or sort that failed to compile yields nothing rather than every record.
    if (!queryStatus_ || !sortStatus_) {
        return false;
    }
    if (!table_.isOpen()) {
        status_ = Status::invalid("table is closed");
        return false;
    }
    // The table is flushed before any record or index is read; if the flush fails, the scan stops
    // with that status.
    Status s = table_.flush();
    if (!s) {
        status_ = s;
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(table_.recordCount());
    IndexFile* ix = table_.index();
    // Handed to the index calls below as their way to read record n.
    auto source = [this](uint32_t n) { return table_.recordAt(n); };

    // Candidates: a tag answers `E = constant` (in record order), or else may bound the keys by a
    // prefix (in key order). They are read where they lie.
    std::vector<uint32_t> candidates;
    bool narrowed = false;
    if (ix != nullptr && query_) {
        // The first tag whose expression equalityKey matches in the query supplies the candidates;
        // only the first `prefix` bytes of the key are looked up.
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
    // rangeCandidates gives the tag that bounded the candidates, or a negative value when none
    // did.
    if (!narrowed && ix != nullptr && query_) {
        rangeTag = rangeCandidates(*ix, *query_, count, source, &candidates);
        narrowed = rangeTag >= 0;
    }
    if (narrowed) {
        // A range tag that is also the sort tag already gives the candidates in key order, so they
        // are neither re-sorted nor key-sorted.
        const bool inRangeOrder =
            rangeTag >= 0 && sort_ && ix->findTagByExpression(sortText_) == rangeTag;
        // Otherwise range candidates are put in record order, so that sortRun's index tie-break
        // gives record order.
        if (rangeTag >= 0 && !inRangeOrder) {
            std::sort(candidates.begin(), candidates.end());
        }
        for (uint32_t r : candidates) {
            // Candidate numbers outside 1..count are skipped.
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
            // query_ is never null here, because narrowing requires a query.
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
                // The key of result i sits at i*kl, and item i points back to it.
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
        // This route fills neither kept_ nor rows_, so show() goes to each whole record even under
        // a covering read.
        return !results_.empty();
    }

    // Otherwise one pass over the file in record order takes what the scan needs of each
    // record: the query's answer, the sort key (made once) and the kept fields.
    const int tag = sort_ && ix != nullptr ? ix->findTagByExpression(sortText_) : -1;
    // The index alone is tried only when there is a covering read and the sort is a tag's own
    // expression. When collectFromIndex returns true it has either produced the results or set
    // status_ with none.
    if (tag >= 0 && !spans_.empty() && collectFromIndex(*ix, tag, count, source)) {
        return !results_.empty();
    }
    if (!status_) {
        return false;
    }
    std::vector<uint32_t> ordered;
    // When the sort tag lists its records in order, the pass needs no keys and the tag's order is
    // applied afterwards.
    const bool inTagOrder = tag >= 0 && ix->ordered(tag, &ordered, count, source);
    const bool sorting = sort_ && !inTagOrder;
    // kl is 0 when not sorting, so keys takes no memory.
    const uint32_t kl = sorting ? sort_->keyLength() : 0;
    // Sized for every record up front: growing would copy them and touch fresh memory twice.
    std::vector<char> keys(size_t{count} * kl);
    std::vector<uint32_t> passed;
    passed.reserve(count);
    // kept_ is sized for every record up front and trimmed to the rows that passed once the pass
    // ends.
    kept_.resize(spans_.empty() ? 0 : size_t{count} * keptWidth_);
    char* key = keys.data();
    char* kept = kept_.data();
    // Key i and kept row i both belong to passed[i], because both are written only for records
    // that pass. The lambda returns true on every record.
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
        // Reads four records ahead. The loop stops at the first record that cannot be read,
        // leaving s as an I/O error.
        for (uint32_t r = 1; r <= count && s; ++r) {
            if (r + 4 <= count) {
                prefetchRecord(r + 4);
            }
            const char* rec = table_.recordAt(r);
            s = rec != nullptr ? Status::success() : Status::ioError(table_.path());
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
        // Record order lets show() read on in blocks instead of seeking to each record.
        inRecordOrder_ = true;
        results_.swap(passed);
        rows_.resize(results_.size());
        for (uint32_t i = 0; i < rows_.size(); ++i) {
            rows_[i] = i;
        }
    }
    if (!spans_.empty()) {
        // A blank record image: fields outside the spans read as spaces.
        image_.assign(static_cast<size_t>(table_.layout().recordLength()), ' ');
    }
    return !results_.empty();
}

bool Relation::show() {
    // Expects pos_ to be a valid result; top() calls it only when collect() found some, and skip()
    // checks the range first.
    const auto r = static_cast<int32_t>(results_[pos_]);
    if (fromIndex_) {
        const uint32_t entry = entryOf_[pos_];
        if (entry == kWholeRecord) {
            return table_.go(r).ok();
        }
        // Row pos_ of extra_ is this result's, because collectFromIndex advances by one row for
        // every result, including whole-record ones.
        fillFromIndex(entry, extra_.get() + pos_ * extraWidth_);
        table_.showPartial(r, image_.data());
        return true;
    }
    // This branch covers having no covering read and the narrowed route, which keeps no bytes.
    if (spans_.empty() || kept_.empty()) {
        if (inRecordOrder_ && !mapped_) {
            // Read on in blocks, as the pass did.
            if (!blocks_) {
                // The block reader is made on the first such show and reused for later ones.
                blocks_ = table_.blockSource();
            }
            if (const char* bytes = blocks_(static_cast<uint32_t>(r)); bytes != nullptr) {
                table_.showPartial(r, bytes);
                return true;
            }
        }
        // The record two results ahead is prefetched while this one is shown.
        if (pos_ + 2 < results_.size()) {
            prefetchRecord(results_[pos_ + 2]);
        }
        return table_.go(r).ok();
    }
    // Each kept span is copied back to its own offset, rebuilding the fields that were read.
    const char* from = kept_.data() + size_t{rows_[pos_]} * keptWidth_;
    for (const Span& sp : spans_) {
        std::memcpy(image_.data() + sp.offset, from, sp.length);
        from += sp.length;
    }
    table_.showPartial(r, image_.data());
    return true;
}

namespace {

// A number in its field's text, as the table writes it (right-aligned, with the field's
// decimals); false when that text would not read back as the same value.
bool numberText(double v, uint32_t width, int decimals, char* out) {
    char buf[64];
    int n = 0;
    // Whole numbers below 1e15 with no decimals are cast to int64 exactly and written as integers.
    if (decimals == 0 && v == std::floor(v) && std::fabs(v) < 1e15) {
        auto* end = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v)).ptr;
        n = static_cast<int>(end - buf);
    } else {
        // Otherwise the text is checked by reading it back. With 2.5 and 0 decimals, "%.0f" gives
        // a whole number, which strtod reads back differently from 2.5, so the result is false.
        n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        // A text of 64 characters or more would have been cut short, so it is refused.
        if (n <= 0 || n >= static_cast<int>(sizeof buf)) {
            return false;
        }
        buf[n] = '\0';
        if (std::strtod(buf, nullptr) != v) {
            return false;
        }
    }
    // The number is right-aligned in the field with spaces. For example, 3.25 in a width of 8
    // becomes "    3.25"; a text wider than the field gives false.
    if (static_cast<uint32_t>(n) > width) {
        return false;
    }
    std::memset(out, ' ', width - static_cast<uint32_t>(n));
    std::memcpy(out + (width - static_cast<uint32_t>(n)), buf, static_cast<size_t>(n));
    return true;
}

}  // namespace

bool Relation::collectFromIndex(IndexFile& ix, int tag, uint32_t count,
                                const std::function<const char*(uint32_t)>& source) {
    // A deleted record has its entries like any other: only an index that knows there are
    // none may answer alone.
    if (ix.deletedCount() != std::optional<uint32_t>(0)) {
        return false;
    }
    // The fields to supply are those the caller reads plus those the query reads, with duplicates
    // removed.
    std::vector<std::pair<uint32_t, uint32_t>> needed = readFields_;
    if (query_) {
        std::vector<std::pair<uint32_t, uint32_t>> q;
        query_->fieldsRead(&q);
        needed.insert(needed.end(), q.begin(), q.end());
    }
    std::sort(needed.begin(), needed.end());
    needed.erase(std::unique(needed.begin(), needed.end()), needed.end());

    // Where each field comes from: the order key first, else another tag's key.
    struct FromTag {
        int tag;
        Expression::KeyPart part;
    };
    std::vector<Expression::KeyPart> orderParts;
    // The order key must split into parts, and a key made of a single number field is not used.
    if (!ix.tagExpression(tag).keyParts(&orderParts) ||
        (orderParts.size() == 1 && orderParts[0].fieldType == 'N')) {
        return false;
    }
    std::vector<KeyCopy> copies;
    bool orderHasText = false;
    std::vector<FromTag> others;
    // Each field must match a key part in both offset and length. The order key is tried first,
    // then the other tags in turn; any field left unmatched refuses the index route.
    for (const auto& [offset, length] : needed) {
        bool found = false;
        for (const Expression::KeyPart& p : orderParts) {
            if (p.recordOffset == offset && p.length == length) {
                copies.push_back({p.keyOffset, offset, length});
                // Only non-date parts count as text that may need the ASCII check below.
                orderHasText = orderHasText || p.fieldType != 'D';
                found = true;
                break;
            }
        }
        std::vector<Expression::KeyPart> parts;
        for (int t = 0; t < ix.tagCount() && !found; ++t) {
            if (t == tag || !ix.tagExpression(t).keyParts(&parts)) {
                continue;
            }
            for (const Expression::KeyPart& p : parts) {
                if (p.recordOffset == offset && p.length == length) {
                    others.push_back({t, p});
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            return false;
        }
    }
    // Key text is the stored text when no record's was read as Windows-1252; otherwise where it
    // is ASCII.
    const bool textExact = ix.convertedCount() == std::optional<uint32_t>(0);
    // When no record's text was converted, the order-key ASCII checks are skipped.
    orderHasText = orderHasText && !textExact;
    std::shared_ptr<const IndexEntries> snapshot;
    // When the entries cannot be had, false hands the work to the full pass.
    if (!ix.entries(&snapshot, count, source) || snapshot == nullptr) {
        return false;  // the pass over the table answers (and reports what it finds)
    }
    const uint32_t kl = ix.tagExpression(tag).keyLength();
    const TagEntries& order = (*snapshot)[static_cast<size_t>(tag)];
    const uint32_t n = static_cast<uint32_t>(order.recnos.size());

    // Fields of other tags: their keys by record number, made once for these entries.
    std::vector<Column> columns;
    for (const FromTag& f : others) {
        const TagEntries& e = (*snapshot)[static_cast<size_t>(f.tag)];
        Column c;
        c.recordOffset = f.part.recordOffset;
        c.width = f.part.length;
        c.keyOffset = f.part.keyOffset;
        c.keyLength = ix.tagExpression(f.tag).keyLength();
        c.fieldType = f.part.fieldType;
        // A column's decimals come from the field at the same record offset, and stay 0 when there
        // is none.
        for (int i = 0; i < table_.fieldCount(); ++i) {
            const FieldInfo& info = table_.fieldInfo(Field(i));
            if (static_cast<uint32_t>(info.offset) == c.recordOffset) {
                c.decimals = info.decimals;
            }
        }
        // byRecord keeps the key of record r at r*keyLength, so it must hold rows 0 through count.
        c.byRecord = e.byRecord.get(e.keys, e.recnos, c.keyLength);
        if (c.byRecord->size() < (size_t{count} + 1) * c.keyLength) {
            return false;
        }
        columns.push_back(std::move(c));
    }

    // Members change only after every check has passed, so an earlier return leaves the state as
    // collect() reset it.
    copies_ = std::move(copies);
    columns_ = std::move(columns);
    snapshot_ = std::move(snapshot);
    orderEntries_ = &order;
    orderKeyLength_ = kl;
    image_.assign(static_cast<size_t>(table_.layout().recordLength()), ' ');
    results_.reserve(n);
    entryOf_.reserve(n);
    // The other tags' fields are written per result, so that showing reads them in turn.
    extraWidth_ = 0;
    for (const Column& c : columns_) {
        extraWidth_ += c.width;
    }
    extra_ = std::make_unique_for_overwrite<char[]>(size_t{n} * extraWidth_ + 1);
    char* extraEnd = extra_.get();
    // Writes record r's fields of columns_ at `to`; false where a key cannot give the stored
    // bytes (the record is then read whole).
    auto takeExtra = [&](uint32_t r, char* to) {
        bool exact = true;
        for (const Column& c : columns_) {
            const char* key = c.byRecord->data() + size_t{r} * c.keyLength;
            if (c.fieldType == 'N' || c.fieldType == 'F') {
                // numberText is called first so the bytes are always written, even after an
                // earlier column has come out inexact.
                exact = numberText(Expression::numberOfKey(key), c.width, c.decimals, to) && exact;
            } else {
                std::memcpy(to, key + c.keyOffset, c.width);
                // Text is exact when no conversion happened, when it is a date, or when its bytes
                // are ASCII.
                exact = exact && (textExact || c.fieldType == 'D' || text::isAscii(to, c.width));
            }
            to += c.width;
        }
        return exact;
    };
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t r = order.recnos[i];
        ++examined_;
        // Tag order visits records out of order, so each column's key for the entry sixteen ahead
        // is prefetched.
        if (i + 16 < n) {
            for (const Column& c : columns_) {
                __builtin_prefetch(c.byRecord->data() + size_t{order.recnos[i + 16]} * c.keyLength);
            }
        }
        bool exact = takeExtra(r, extraEnd);
        if (exact && orderHasText) {
            const char* key = order.keys.data() + size_t{i} * kl;
            for (const KeyCopy& c : copies_) {
                exact = exact && text::isAscii(key + c.keyOffset, c.length);
            }
        }
        // A result that cannot be rebuilt exactly is read from the table and flagged kWholeRecord.
        if (!exact) {
            const char* rec = table_.recordAt(r);
            if (rec == nullptr) {
                status_ = Status::ioError("cannot read the records of " + table_.path());
                results_.clear();
                entryOf_.clear();
                // Returning true with status_ set makes collect() report the error with no
                // results.
                return true;
            }
            if (rec[0] != '*' && (!query_ || query_->logical(rec, r))) {
                results_.push_back(r);
                entryOf_.push_back(kWholeRecord);
                // The extra_ row is skipped but not filled, so that rows stay aligned with
                // results.
                extraEnd += extraWidth_;
            }
            continue;
        }
        if (query_) {
            // The query is evaluated on the rebuilt image, which holds every field it reads and a
            // blank deletion mark.
            fillFromIndex(i, extraEnd);
            if (!query_->logical(image_.data(), r)) {
                continue;
            }
        }
        results_.push_back(r);
        entryOf_.push_back(i);
        extraEnd += extraWidth_;
    }
    fromIndex_ = true;
    return true;
}

void Relation::fillFromIndex(uint32_t entry, const char* extra) {
    char* image = image_.data();
    const char* key = orderEntries_->keys.data() + size_t{entry} * orderKeyLength_;
    // Order-key parts go first, then other tags' fields from the extra_ row, each at its record
    // offset.
    for (const KeyCopy& c : copies_) {
        std::memcpy(image + c.recordOffset, key + c.keyOffset, c.length);
    }
    for (const Column& c : columns_) {
        std::memcpy(image + c.recordOffset, extra, c.width);
        extra += c.width;
    }
}

bool Relation::top() {
    if (!collect()) {
        return false;
    }
    return show();
}

bool Relation::skip(int n) {
    // Past the end, pos_ is set to the result count and a later skip(-1) shows the last result.
    // For example, with 3 results at pos 2, skip(1) fails and sets pos 3; skip(-1) then returns to
    // 2.
    long next = static_cast<long>(pos_) + n;
    if (results_.empty() || next < 0 || next >= static_cast<long>(results_.size())) {
        pos_ = results_.empty() ? 0 : (next < 0 ? 0 : results_.size());
        return false;
    }
    pos_ = static_cast<size_t>(next);
    return show();
}

}  // namespace ledgerly::engine
