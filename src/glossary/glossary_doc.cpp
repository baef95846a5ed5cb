/*
 * The glossary document on top of CListDoc: it supplies the table layout, the default option
 * string and the glossary header items. The header is written in one fixed order, and
 * readKindItems reads it back field for field in that same order.
 */
#include "glossary/glossary_doc.h"

#include "glossary/glossary_table.h"

namespace ledgerly {

CGlossaryDoc::CGlossaryDoc() : CListDoc(kGlossaryKind) {}

const TableLayout* CGlossaryDoc::tableLayout() const {
    return &GlossaryTable::layout();
}

GlossaryDocHeader CGlossaryDoc::defaultHeader(int printerDpiY) {
    GlossaryDocHeader header;
    // Both fonts get the same default for the printer's vertical resolution.
    header.printFont = defaultDocumentFont(printerDpiY);
    header.secondFont = defaultDocumentFont(printerDpiY);
    return header;
}

void CGlossaryDoc::setKindDefaults(int printerDpiY) {
    header_ = defaultHeader(printerDpiY);
}

void CGlossaryDoc::setFixedFontMembers() {
    ledgerly::setFixedFontMembers(header_.printFont);
    ledgerly::setFixedFontMembers(header_.secondFont);
}

void CGlossaryDoc::writeKindItems(ArchiveWriter& out) const {
    writeHeaderItems(out, header_);
}

// This order is the file format; readKindItems reads the same items in the same order, so any
// change must be made in both.
void CGlossaryDoc::writeHeaderItems(ArchiveWriter& out, const GlossaryDocHeader& h) {
    out.writeI16(h.printKind);
    out.writeFloat(h.labelHeight);
    out.writeFloat(h.labelWidth);
    out.writeI16(h.labelsPerRow);
    out.writeI16(h.labelOutput);
    out.writeText(h.labelFields);
    out.writeFloat(h.labelTopMargin);
    out.writeFloat(h.labelLeftMargin);
    out.writeFloat(h.labelGap);
    writeDocumentFont(out, h.printFont);
    writeDocumentFont(out, h.secondFont);
}

void CGlossaryDoc::readKindItems(ArchiveReader& in) {
    const GlossaryDocHeader d;  // the defaults complete damaged values
    GlossaryDocHeader h;
    // A non-finite float from a damaged file is replaced by that field's default.
    auto readFloat = [&](float* value, float defaultValue) {
        in.readFloat(value);
        *value = finiteOr(*value, defaultValue);
    };
    in.readI16(&h.printKind);
    readFloat(&h.labelHeight, d.labelHeight);
    readFloat(&h.labelWidth, d.labelWidth);
    in.readI16(&h.labelsPerRow);
    in.readI16(&h.labelOutput);
    in.readText(&h.labelFields);
    readFloat(&h.labelTopMargin, d.labelTopMargin);
    readFloat(&h.labelLeftMargin, d.labelLeftMargin);
    readFloat(&h.labelGap, d.labelGap);
    readDocumentFont(in, h.printFont);
    readDocumentFont(in, h.secondFont);
    h.labelFields = fitToDefault(h.labelFields, d.labelFields);
    // Everything is read into a local first. header_ is replaced only when the whole read
    // succeeded, so a failed read leaves the previous items unchanged.
    if (!in.failed()) {
        header_ = h;
    }
}

}  // namespace ledgerly
