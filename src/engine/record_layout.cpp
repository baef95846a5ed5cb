/*
 * Places fixed-width fields one after another in a record and finds a field by name without regard
 * to letter case.
 */
#include "engine/record_layout.h"

#include <cctype>

namespace ledgerly::engine {

RecordLayout::RecordLayout(std::vector<FieldInfo> fields) : fields_(std::move(fields)) {
    // Offsets start at 1, so the record's first byte lies before every field and counts in its
    // length: fields of lengths 3 and 5 get offsets 1 and 4, and a record length of 9.
    int offset = 1;
    for (auto& f : fields_) {
        f.offset = offset;
        offset += f.length;
    }
    recordLength_ = offset;
}

// Returns the first field whose name matches byte for byte after toupper, or -1 when none does.
int RecordLayout::find(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string& n = fields_[i].name;
        if (n.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k) {
            same = std::toupper(static_cast<unsigned char>(n[k])) ==
                   std::toupper(static_cast<unsigned char>(name[k]));
        }
        if (same) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace ledgerly::engine
