#pragma once
// The fields of a table and where each lies in a record; shared by the table, its index
// and the expressions compiled against it.
#include <string_view>
#include <vector>

#include "engine/field.h"

namespace ledgerly::engine {

class RecordLayout {
public:
    RecordLayout() = default;
    explicit RecordLayout(std::vector<FieldInfo> fields);

    const std::vector<FieldInfo>& fields() const { return fields_; }
    int recordLength() const { return recordLength_; }
    // Index of the field named `name` (case-insensitive), or -1.
    int find(std::string_view name) const;

private:
    std::vector<FieldInfo> fields_;
    int recordLength_ = 1;
};

}  // namespace ledgerly::engine
