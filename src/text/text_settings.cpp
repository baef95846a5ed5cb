/*
 * Reads the text view's defaults and page set-up from a profile into TextDefaults::current(), and
 * writes back only the values that changed. One function-local AsRead keeps the values as last
 * read or written, and each save compares the current defaults against it, then makes the current
 * values the new baseline. Save with no load before it compares against AsRead's initial values.
 * Fonts pass between LogFont and the stored FontRecord through toFontRecord and toLogFont, where
 * height 0 means no font and carries no other field.
 */
#include "text/text_settings.h"

namespace ledgerly {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kPageSetup = QStringLiteral("PageSetup");
const QString kFont = QStringLiteral("Font");
const QString kPrintFont = QStringLiteral("PrintFont");

// The baseline that every write-if-changed call compares against; after a range check it is what
// was read, and after a save it is what was written.
struct AsRead {
    bool wordWrap = false;
    int tabStops = 32;
    FontRecord displayFont;
    FontRecord printerFont;
    PageSetupValues pageSetup;
};

// A function-local static: every function in this file shares one instance, created on its first
// use.
AsRead& asRead() {
    static AsRead values;
    return values;
}

}  // namespace

FontRecord toFontRecord(const LogFont& font) {
    FontRecord r;
    r.height = font.height;
    // Height 0 means no font is set, so the other fields keep their FontRecord defaults instead of
    // stale values.
    if (font.height == 0) {
        return r;
    }
    r.weight = font.weight;
    // Stored as 0 or 1, while toLogFont takes any nonzero value as true, so a stored 255 reads as
    // italic.
    r.italic = font.italic ? 1 : 0;
    r.underline = font.underline ? 1 : 0;
    r.pitchAndFamily = font.pitchAndFamily;
    r.faceName = font.faceName;
    return r;
}

LogFont toLogFont(const FontRecord& record) {
    LogFont f;
    f.height = record.height;
    if (record.height == 0) {
        return f;
    }
    f.weight = record.weight;
    f.italic = record.italic != 0;
    f.underline = record.underline != 0;
    f.pitchAndFamily = record.pitchAndFamily;
    f.faceName = record.faceName;
    return f;
}

void loadTextSettings(const ProfileFile& profile) {
    AsRead& r = asRead();
    TextDefaults& d = TextDefaults::current();
    // Any nonzero stored value turns word wrap on.
    r.wordWrap = profile.readInt(kSettings, QStringLiteral("WordWrap"), 0) != 0;
    r.tabStops = profile.readInt(kSettings, QStringLiteral("TabStops"), 32);
    // Tab stops outside 1 to 16 characters (a damaged file) give the default, which then counts
    // as read: the file is only rewritten when the user sets tab stops.
    if (r.tabStops < 4 || r.tabStops > 64) {
        r.tabStops = 32;
    }
    r.displayFont = profile.readFont(kFont);
    r.printerFont = profile.readFont(kPrintFont);
    d.wordWrap = r.wordWrap;
    d.tabStops = r.tabStops;
    d.displayFont = toLogFont(r.displayFont);
    d.printerFont = toLogFont(r.printerFont);
}

void saveTextSettings(ProfileFile& profile) {
    AsRead& r = asRead();
    const TextDefaults& d = TextDefaults::current();
    profile.writeIntIfChanged(kSettings, QStringLiteral("TabStops"), d.tabStops, r.tabStops);
    profile.writeIntIfChanged(kSettings, QStringLiteral("WordWrap"), d.wordWrap ? 1 : 0,
                              r.wordWrap ? 1 : 0);
    const FontRecord display = toFontRecord(d.displayFont);
    const FontRecord printer = toFontRecord(d.printerFont);
    profile.writeFont(kFont, display, r.displayFont);
    profile.writeFont(kPrintFont, printer, r.printerFont);
    // The written values become the baseline, so a second save with nothing changed in between
    // writes nothing.
    r.tabStops = d.tabStops;
    r.wordWrap = d.wordWrap;
    r.displayFont = display;
    r.printerFont = printer;
}

void loadPageSetup(const ProfileFile& profile) {
    // Default-constructed values give the fallback header and footer when a key is missing.
    const PageSetupValues defaults;
    PageSetupValues& v = asRead().pageSetup;
    v.header = profile.readString(kPageSetup, QStringLiteral("Header"), defaults.header);
    v.footer = profile.readString(kPageSetup, QStringLiteral("Footer"), defaults.footer);
    v.headerTime = profile.readInt(kPageSetup, QStringLiteral("HeaderTime"), 0);
    v.footerTime = profile.readInt(kPageSetup, QStringLiteral("FooterTime"), 0);
    TextDefaults::current().pageSetup = v;
}

void savePageSetup(ProfileFile& profile) {
    PageSetupValues& r = asRead().pageSetup;
    const PageSetupValues& d = TextDefaults::current().pageSetup;
    profile.writeStringIfChanged(kPageSetup, QStringLiteral("Header"), d.header, r.header);
    profile.writeStringIfChanged(kPageSetup, QStringLiteral("Footer"), d.footer, r.footer);
    profile.writeIntIfChanged(kPageSetup, QStringLiteral("HeaderTime"), d.headerTime, r.headerTime);
    profile.writeIntIfChanged(kPageSetup, QStringLiteral("FooterTime"), d.footerTime, r.footerTime);
    // The baseline becomes what was just compared or written.
    r = d;
}

}  // namespace ledgerly
