#include "app/program_settings.h"

#include "platform/profile_file.h"
#include "text/text_defaults.h"

namespace ledgerly {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kPageSetup = QStringLiteral("PageSetup");
const QString kFont = QStringLiteral("Font");
const QString kPrintFont = QStringLiteral("PrintFont");

int timeChoice(int value) {
    return value == 0 || value == 1 ? value : 0;
}
}  // namespace

ProgramSettings& ProgramSettings::current() {
    static ProgramSettings settings;
    return settings;
}

LogFont ProgramSettings::toLogFont(const FontRecord& r) {
    LogFont f;
    if (r.height == 0) {
        return f;
    }
    f.height = r.height;
    f.weight = r.weight;
    f.italic = r.italic != 0;
    f.underline = r.underline != 0;
    f.pitchAndFamily = r.pitchAndFamily;
    f.faceName = r.faceName;
    return f;
}

FontRecord ProgramSettings::toFontRecord(const LogFont& f) {
    FontRecord r;
    if (!f.isSet()) {
        return r;
    }
    r.height = f.height;
    r.weight = f.weight;
    r.italic = f.italic ? 1 : 0;
    r.underline = f.underline ? 1 : 0;
    r.pitchAndFamily = f.pitchAndFamily;
    r.faceName = ProfileFile::cutToBytes(f.faceName, ProfileFile::MaxFaceNameBytes);
    return r;
}

void ProgramSettings::loadTextSettings(const ProfileFile& profile) {
    TextDefaults& d = TextDefaults::current();
    d.wordWrap = wordWrapAsRead_ = profile.readInt(kSettings, QStringLiteral("WordWrap"), 0) != 0;
    int tabs = profile.readInt(kSettings, QStringLiteral("TabStops"), DefaultTabStops);
    if (tabs < 1 || tabs > MaxTabStops) {
        tabs = DefaultTabStops;
    }
    d.tabStops = tabStopsAsRead_ = tabs;
    fontAsRead_ = profile.readFont(kFont);
    d.displayFont = toLogFont(fontAsRead_);
    printFontAsRead_ = profile.readFont(kPrintFont);
    d.printerFont = toLogFont(printFontAsRead_);
}

void ProgramSettings::loadPageSetup(const ProfileFile& profile) {
    PageSetupValues v;
    v.header = profile.readString(kPageSetup, QStringLiteral("Header"), v.header);
    v.footer = profile.readString(kPageSetup, QStringLiteral("Footer"), v.footer);
    v.headerTime = timeChoice(profile.readInt(kPageSetup, QStringLiteral("HeaderTime"), 0));
    v.footerTime = timeChoice(profile.readInt(kPageSetup, QStringLiteral("FooterTime"), 0));
    PageSetupValues::current() = pageSetupAsRead_ = v;
}

void ProgramSettings::savePageSetup(ProfileFile& profile) {
    const PageSetupValues& v = PageSetupValues::current();
    const PageSetupValues& r = pageSetupAsRead_;
    profile.writeStringIfChanged(kPageSetup, QStringLiteral("Header"), v.header, r.header);
    profile.writeStringIfChanged(kPageSetup, QStringLiteral("Footer"), v.footer, r.footer);
    profile.writeIntIfChanged(kPageSetup, QStringLiteral("HeaderTime"), v.headerTime, r.headerTime);
    profile.writeIntIfChanged(kPageSetup, QStringLiteral("FooterTime"), v.footerTime, r.footerTime);
    pageSetupAsRead_ = v;
}

void ProgramSettings::saveTextSettings(ProfileFile& profile) {
    const TextDefaults& d = TextDefaults::current();
    profile.writeIntIfChanged(kSettings, QStringLiteral("TabStops"), d.tabStops, tabStopsAsRead_);
    profile.writeIntIfChanged(kSettings, QStringLiteral("WordWrap"), d.wordWrap ? 1 : 0,
                              wordWrapAsRead_ ? 1 : 0);
    tabStopsAsRead_ = d.tabStops;
    wordWrapAsRead_ = d.wordWrap;
    saveFont(profile, kFont, d.displayFont, fontAsRead_);
    saveFont(profile, kPrintFont, d.printerFont, printFontAsRead_);
}

void ProgramSettings::saveFont(ProfileFile& profile, const QString& section, const LogFont& font,
                               FontRecord& asRead) {
    // A font the run left alone stays as it is, even where the record held values (an italic
    // of 255, a weight key without a height) that would not come back the same way.
    if (font == toLogFont(asRead)) {
        return;
    }
    FontRecord now = toFontRecord(font);
    profile.writeFont(section, now, asRead);
    asRead = now;
}

}  // namespace ledgerly
