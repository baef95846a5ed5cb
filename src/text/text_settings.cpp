#include "text/text_settings.h"

namespace ledgerly {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kPageSetup = QStringLiteral("PageSetup");
const QString kFont = QStringLiteral("Font");
const QString kPrintFont = QStringLiteral("PrintFont");
}  // namespace

FontRecord toFontRecord(const LogFont& font) {
    FontRecord r;
    r.height = font.height;
    if (font.height == 0) {
        return r;
    }
    r.weight = font.weight;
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

TextSettingsAsRead loadTextSettings(const ProfileFile& profile) {
    TextSettingsAsRead asRead;
    TextDefaults& d = asRead.values;
    d.wordWrap = profile.readInt(kSettings, QStringLiteral("WordWrap"), 0) != 0;
    d.tabStops = profile.readInt(kSettings, QStringLiteral("TabStops"), 32);
    asRead.displayFont = profile.readFont(kFont);
    asRead.printerFont = profile.readFont(kPrintFont);
    d.displayFont = toLogFont(asRead.displayFont);
    d.printerFont = toLogFont(asRead.printerFont);
    const PageSetupValues defaults;
    d.pageSetup.header = profile.readString(kPageSetup, QStringLiteral("Header"), defaults.header);
    d.pageSetup.footer = profile.readString(kPageSetup, QStringLiteral("Footer"), defaults.footer);
    d.pageSetup.headerTime = profile.readInt(kPageSetup, QStringLiteral("HeaderTime"), 0);
    d.pageSetup.footerTime = profile.readInt(kPageSetup, QStringLiteral("FooterTime"), 0);
    TextDefaults& current = TextDefaults::current();
    current = d;
    // A damaged value must not reach the views: tab stops outside 1 to 16 characters give the
    // default, which then also counts as read, so the file is only rewritten when the user sets
    // tab stops.
    if (current.tabStops < 4 || current.tabStops > 64) {
        current.tabStops = 32;
        asRead.values.tabStops = 32;
    }
    return asRead;
}

void saveTextSettings(ProfileFile& profile, const TextSettingsAsRead& asRead) {
    const TextDefaults& d = TextDefaults::current();
    const TextDefaults& r = asRead.values;
    profile.writeStringIfChanged(kPageSetup, QStringLiteral("Header"), d.pageSetup.header,
                                 r.pageSetup.header);
    profile.writeStringIfChanged(kPageSetup, QStringLiteral("Footer"), d.pageSetup.footer,
                                 r.pageSetup.footer);
    profile.writeIntIfChanged(kPageSetup, QStringLiteral("HeaderTime"), d.pageSetup.headerTime,
                              r.pageSetup.headerTime);
    profile.writeIntIfChanged(kPageSetup, QStringLiteral("FooterTime"), d.pageSetup.footerTime,
                              r.pageSetup.footerTime);
    profile.writeIntIfChanged(kSettings, QStringLiteral("TabStops"), d.tabStops, r.tabStops);
    profile.writeIntIfChanged(kSettings, QStringLiteral("WordWrap"), d.wordWrap ? 1 : 0,
                              r.wordWrap ? 1 : 0);
    profile.writeFont(kFont, toFontRecord(d.displayFont), asRead.displayFont);
    profile.writeFont(kPrintFont, toFontRecord(d.printerFont), asRead.printerFont);
}

}  // namespace ledgerly
