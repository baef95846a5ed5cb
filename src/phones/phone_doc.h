#pragma once
// The telephone directory document (.PHN with its .DTP table and .DPX index): the list-document
// files and working copy of every list kind, plus the telephone header items.
#include <cstdint>
#include <string>

#include "store/document_font.h"
#include "store/list_doc.h"

namespace ledgerly {

// The telephone items of the document file after the option string, in file order. Dialogs
// take a copy and write it back when closed with OK.
struct PhoneDocHeader {
    static constexpr std::int16_t kSelectedItem = 1055;
    static constexpr std::int16_t kEntireList = 1056;
    static constexpr std::int16_t kHomeAddress = 1073;
    static constexpr std::int16_t kBusinessAddress = 1074;

    std::int16_t printMode = 0;  // 0 compact, 1 expanded, 2 labels, 3 envelopes, 4 rolodex
    float labelHeight = 1.0f;    // inches
    float labelWidth = 3.5f;
    std::int16_t labelsPerRow = 1;
    std::int16_t labelRange = kEntireList;
    std::int16_t labelAddress = kHomeAddress;
    std::string labelFields = "110";  // first name, last name, company
    float labelTopMargin = 0.5f;
    float labelLeftMargin = 0.0f;
    float labelGap = 0.1f;
    float envelopeHeight = 3.875f;
    float envelopeWidth = 8.875f;
    std::int16_t envelopeRange = kSelectedItem;
    std::int16_t envelopeAddress = kHomeAddress;
    std::string envelopeFields = "110";
    std::string returnAddress = "Type here your return address.";
    std::string specialMessage = "FIRST CLASS";
    float rolodexHeight = 2.166f;
    float rolodexWidth = 4.0f;
    std::int16_t rolodexPerRow = 2;
    std::int16_t rolodexRange = kEntireList;
    float rolodexTopMargin = 0.5f;
    float rolodexLeftMargin = 0.0f;
    float rolodexGap = 0.1f;
    FontDesc printerFont;
    FontDesc returnAddressFont;
    std::string dialSettings = "0101001104300";
    std::string dialPrefix;

    bool operator==(const PhoneDocHeader&) const = default;
};

class CPhoneDoc : public CListDoc {
public:
    static constexpr const char* kDefaultOptions = "0100000000";

    CPhoneDoc();

    // The telephone items after the option string, in file order.
    static void writeHeaderItems(ArchiveWriter& out, const PhoneDocHeader& header);
    // The items of a new document, with fonts for a printer of printerDpiY.
    static PhoneDocHeader defaultHeader(int printerDpiY);

    PhoneDocHeader& header() { return header_; }
    const PhoneDocHeader& header() const { return header_; }

protected:
    std::string defaultOptionString() const override { return kDefaultOptions; }
    void setKindDefaults(int printerDpiY) override;
    void writeKindItems(ArchiveWriter& out) const override;
    void readKindItems(ArchiveReader& in) override;
    void setFixedFontMembers() override;
    const TableLayout* tableLayout() const override;

private:
    PhoneDocHeader header_;
};

}  // namespace ledgerly
