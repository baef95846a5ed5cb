#pragma once
// A list document of the given kind with no items of its own after the option string.
#include "store/list_doc.h"

namespace ledgerly::test {

class PlainListDoc : public CListDoc {
public:
    explicit PlainListDoc(const ListKind& kind) : CListDoc(kind) {}

protected:
    std::string defaultOptionString() const override { return "0000000000"; }
    void setKindDefaults(int) override {}
    void writeKindItems(ArchiveWriter&) const override {}
    void readKindItems(ArchiveReader&) override {}
    void setFixedFontMembers() override {}
};

}  // namespace ledgerly::test
