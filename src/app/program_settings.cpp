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

// The part of a font the settings file keeps, with italic and underline as 0 or 1: how a font read
// from the file is used, and how a font of the run is written.
FontDesc settingsFont(const FontDesc& font) {
    FontDesc f;
    if (!font.isSet()) {
        return f;
    }
    f.height = font.height;
    f.weight = font.weight;
    f.italic = font.italic != 0 ? 1 : 0;
    f.underline = font.underline != 0 ? 1 : 0;
    f.pitchAndFamily = font.pitchAndFamily;
    f.faceName = ProfileFile::cutToBytes(font.faceName, ProfileFile::MaxFaceNameBytes);
    return f;
}
}  // namespace

ProgramSettings& ProgramSettings::current() {
    static ProgramSettings settings;
    return settings;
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
    d.displayFont = settingsFont(fontAsRead_);
    printFontAsRead_ = profile.readFont(kPrintFont);
    d.printerFont = settingsFont(printFontAsRead_);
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

void ProgramSettings::saveFont(ProfileFile& profile, const QString& section, const FontDesc& font,
                               FontDesc& asRead) {
    // A font the run left alone stays as it is, even where the record held values (an italic
    // of 255, a weight key without a height) that would not come back the same way.
    if (font == settingsFont(asRead)) {
        return;
    }
    FontDesc now = settingsFont(font);
    profile.writeFont(section, now, asRead);
    asRead = now;
}

}  // namespace ledgerly
