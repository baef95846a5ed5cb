#pragma once
// The telephone layout, used by most engine tests as a realistic table with wide fields.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "test_env.h"

namespace ledgerly::engine::testing {

// The whole file as bytes; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's bytes (used to damage a file in place).
inline void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<FieldSpec> phoneFields() {
    return {{"LNAME", 'C', 30, 0},    {"FNAME", 'C', 30, 0},     {"COMPANY", 'C', 30, 0},
            {"ADDRESS", 'C', 500, 0}, {"ADDRESSB", 'C', 500, 0}, {"WORK", 'C', 20, 0},
            {"FAX", 'C', 20, 0},      {"HOME", 'C', 20, 0},      {"RECID", 'N', 12, 0},
            {"NUMPHONE", 'N', 5, 0},  {"NOTES", 'C', 2000, 0}};
}

inline std::vector<TagSpec> phoneTags() {
    return {{"ID_TAG", "RECID"}};
}

// Appends one telephone record.
inline Status addPhone(Table& t, const std::string& last, const std::string& first,
                       const std::string& company, int recid,
                       const std::string& notes = std::string()) {
    t.appendStart();
    t.assign(t.field("LNAME"), last);
    t.assign(t.field("FNAME"), first);
    t.assign(t.field("COMPANY"), company);
    t.assign(t.field("NOTES"), notes);
    t.assignInt(t.field("RECID"), recid);
    return t.append();
}

// Record numbers a relation visits, in order.
inline std::vector<int> scan(Table& t, const std::string& query, const std::string& sort,
                             Status* status = nullptr) {
    Relation rel(t);
    rel.setQuery(query);
    rel.setSort(sort);
    std::vector<int> out;
    for (bool ok = rel.top(); ok; ok = rel.skip()) {
        out.push_back(t.recordNumber());
    }
    if (status != nullptr) {
        *status = rel.status();
    }
    return out;
}

}  // namespace ledgerly::engine::testing
