#include "app/program_settings.h"

#include "platform/profile_file.h"
#include "platform/settings_keys.h"
#include "text/text_defaults.h"

namespace ledgerly {

namespace {
using settings::kFont;
using settings::kPageSetup;
using settings::kPrintFont;
using settings::kSection;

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
    d.wordWrap = wordWrapAsRead_ = profile.readInt(kSection, settings::kWordWrap, 0) != 0;
    int tabs = profile.readInt(kSection, settings::kTabStops, DefaultTabStops);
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
    v.header = profile.readString(kPageSetup, settings::kHeader, v.header);
    v.footer = profile.readString(kPageSetup, settings::kFooter, v.footer);
    v.headerTime = timeChoice(profile.readInt(kPageSetup, settings::kHeaderTime, 0));
    v.footerTime = timeChoice(profile.readInt(kPageSetup, settings::kFooterTime, 0));
    PageSetupValues::current() = pageSetupAsRead_ = v;
}

void ProgramSettings::savePageSetup(ProfileFile& profile) {
    const PageSetupValues& v = PageSetupValues::current();
    const PageSetupValues& r = pageSetupAsRead_;
    profile.writeStringIfChanged(kPageSetup, settings::kHeader, v.header, r.header);
    profile.writeStringIfChanged(kPageSetup, settings::kFooter, v.footer, r.footer);
    profile.writeIntIfChanged(kPageSetup, settings::kHeaderTime, v.headerTime, r.headerTime);
    profile.writeIntIfChanged(kPageSetup, settings::kFooterTime, v.footerTime, r.footerTime);
    pageSetupAsRead_ = v;
}

void ProgramSettings::saveTextSettings(ProfileFile& profile) {
    const TextDefaults& d = TextDefaults::current();
    profile.writeIntIfChanged(kSection, settings::kTabStops, d.tabStops, tabStopsAsRead_);
    profile.writeIntIfChanged(kSection, settings::kWordWrap, d.wordWrap ? 1 : 0,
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
