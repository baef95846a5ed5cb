/*
 * Supplies the telephone part of the list document: CListDoc handles the shared files, and this
 * class provides the header items that follow the option string. writeHeaderItems emits every
 * PhoneDocHeader field in a fixed order, and readKindItems consumes them in exactly that order, so
 * the two methods must change together. A read replaces the held header only when the archive
 * reports no failure, so a damaged file leaves header_ as it was.
 */
#include "phones/phone_doc.h"

#include "phones/phone_table.h"

namespace ledgerly {

CPhoneDoc::CPhoneDoc() : CListDoc(kPhoneKind) {}

// Keeps the member defaults and only adds the two fonts, both built for the printer's vertical
// resolution. importedPhoneHeader calls this too.
PhoneDocHeader CPhoneDoc::defaultHeader(int printerDpiY) {
    PhoneDocHeader header;
    header.printerFont = defaultDocumentFont(printerDpiY);
    header.returnAddressFont = defaultDocumentFont(printerDpiY);
    return header;
}

// Replaces the whole header, so nothing from an earlier document survives.
void CPhoneDoc::setKindDefaults(int printerDpiY) {
    header_ = defaultHeader(printerDpiY);
}

const TableLayout* CPhoneDoc::tableLayout() const {
    return &PhoneTable::layout();
}

// Each font field of the header goes through the shared helper, so a new font field needs its own
// line here.
void CPhoneDoc::setFixedFontMembers() {
    ledgerly::setFixedFontMembers(header_.printerFont);
    ledgerly::setFixedFontMembers(header_.returnAddressFont);
}

// Heights come before widths for labels, envelopes and rolodex cards.
void CPhoneDoc::writeKindItems(ArchiveWriter& out) const {
    writeHeaderItems(out, header_);
}

// The field order is the file format: each write here has a read at the same position in
// readKindItems. For example, labelHeight is the second item, a float following the 16-bit print
// mode.
void CPhoneDoc::writeHeaderItems(ArchiveWriter& out, const PhoneDocHeader& h) {
    out.writeI16(h.printMode);
    out.writeFloat(h.labelHeight);
    out.writeFloat(h.labelWidth);
    out.writeI16(h.labelsPerRow);
    out.writeI16(h.labelRange);
    out.writeI16(h.labelAddress);
    out.writeText(h.labelFields);
    out.writeFloat(h.labelTopMargin);
    out.writeFloat(h.labelLeftMargin);
    out.writeFloat(h.labelGap);
    out.writeFloat(h.envelopeHeight);
    out.writeFloat(h.envelopeWidth);
    out.writeI16(h.envelopeRange);
    out.writeI16(h.envelopeAddress);
    out.writeText(h.envelopeFields);
    out.writeText(h.returnAddress);
    out.writeText(h.specialMessage);
    out.writeFloat(h.rolodexHeight);
    out.writeFloat(h.rolodexWidth);
    out.writeI16(h.rolodexPerRow);
    out.writeI16(h.rolodexRange);
    out.writeFloat(h.rolodexTopMargin);
    out.writeFloat(h.rolodexLeftMargin);
    out.writeFloat(h.rolodexGap);
    // The two fonts follow all the layout numbers and come before the two dial strings at the end.
    writeDocumentFont(out, h.printerFont);
    writeDocumentFont(out, h.returnAddressFont);
    out.writeText(h.dialSettings);
    out.writeText(h.dialPrefix);
}

void CPhoneDoc::readKindItems(ArchiveReader& in) {
    const PhoneDocHeader d;  // the defaults complete damaged values
    PhoneDocHeader h;
    // Each float read goes through finiteOr with the matching default from d, so that default
    // stands in whenever finiteOr rejects the stored value.
    auto readFloat = [&](float* value, float defaultValue) {
        in.readFloat(value);
        *value = finiteOr(*value, defaultValue);
    };
    // The 16-bit items are not compared with any default and keep whatever the archive yields.
    in.readI16(&h.printMode);
    readFloat(&h.labelHeight, d.labelHeight);
    readFloat(&h.labelWidth, d.labelWidth);
    in.readI16(&h.labelsPerRow);
    in.readI16(&h.labelRange);
    in.readI16(&h.labelAddress);
    in.readText(&h.labelFields);
    readFloat(&h.labelTopMargin, d.labelTopMargin);
    readFloat(&h.labelLeftMargin, d.labelLeftMargin);
    readFloat(&h.labelGap, d.labelGap);
    readFloat(&h.envelopeHeight, d.envelopeHeight);
    readFloat(&h.envelopeWidth, d.envelopeWidth);
    in.readI16(&h.envelopeRange);
    in.readI16(&h.envelopeAddress);
    in.readText(&h.envelopeFields);
    in.readText(&h.returnAddress);
    in.readText(&h.specialMessage);
    readFloat(&h.rolodexHeight, d.rolodexHeight);
    readFloat(&h.rolodexWidth, d.rolodexWidth);
    in.readI16(&h.rolodexPerRow);
    in.readI16(&h.rolodexRange);
    readFloat(&h.rolodexTopMargin, d.rolodexTopMargin);
    readFloat(&h.rolodexLeftMargin, d.rolodexLeftMargin);
    readFloat(&h.rolodexGap, d.rolodexGap);
    readDocumentFont(in, h.printerFont);
    readDocumentFont(in, h.returnAddressFont);
    in.readText(&h.dialSettings);
    in.readText(&h.dialPrefix);
    // The three strings that have defaults are passed to fitToDefault after reading, which decides
    // whether the stored text or the default is kept.
    h.labelFields = fitToDefault(h.labelFields, d.labelFields);
    h.envelopeFields = fitToDefault(h.envelopeFields, d.envelopeFields);
    h.dialSettings = fitToDefault(h.dialSettings, d.dialSettings);
    // Everything is read into the local h first, so a failure anywhere in the stream never leaves
    // header_ half updated.
    if (!in.failed()) {
        header_ = h;
    }
}

}  // namespace ledgerly
