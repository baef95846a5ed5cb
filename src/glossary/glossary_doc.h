#pragma once
// The glossary document (.GLS with its .DTG table and .DGX index): the list-document files and
// working copy of every list kind, plus the glossary's print and diskette-label items.
#include <cstdint>
#include <string>

#include "store/document_font.h"
#include "store/list_doc.h"

namespace ledgerly {

// The glossary items of the document file after the option string, in file order (heights come
// before widths). Dialogs take a copy and write it back when closed with OK.
struct GlossaryDocHeader {
    static constexpr std::int16_t kPrintList = 0;
    static constexpr std::int16_t kPrintLabels = 1;
    // Which entries get diskette labels: the ids of the label dialog's two radio buttons.
    static constexpr std::int16_t kSelectedItem = 1055;
    static constexpr std::int16_t kEntireList = 1056;

    std::int16_t printKind = kPrintList;
    float labelHeight = 1.0f;  // inches
    float labelWidth = 2.5f;
    std::int16_t labelsPerRow = 1;
    std::int16_t labelOutput = kEntireList;
    std::string labelFields = "1111";  // title, subject, date, glossary
    float labelTopMargin = 0.5f;
    float labelLeftMargin = 0.0f;
    float labelGap = 0.1f;
    FontDesc printFont;   // the printed glossary list
    FontDesc secondFont;  // kept with the document; nothing else uses it

    bool operator==(const GlossaryDocHeader&) const = default;
};

class CGlossaryDoc : public CListDoc {
public:
    // Title - Subject - Date, A to Z; [2] centres diskette labels.
    static constexpr const char* kDefaultOptions = "0100000000";

    CGlossaryDoc();

    // The glossary items after the option string, in file order.
    static void writeHeaderItems(ArchiveWriter& out, const GlossaryDocHeader& header);
    // The items of a new document, with fonts for a printer of printerDpiY.
    static GlossaryDocHeader defaultHeader(int printerDpiY);

    GlossaryDocHeader& header() { return header_; }
    const GlossaryDocHeader& header() const { return header_; }

protected:
    std::string defaultOptionString() const override { return kDefaultOptions; }
    void setKindDefaults(int printerDpiY) override;
    void writeKindItems(ArchiveWriter& out) const override;
    void readKindItems(ArchiveReader& in) override;
    void setFixedFontMembers() override;
    const TableLayout* tableLayout() const override;

private:
    GlossaryDocHeader header_;
};

}  // namespace ledgerly
