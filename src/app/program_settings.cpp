#include "app/program_settings.h"

#include "platform/profile_file.h"
#include "platform/settings_access.h"
#include "text/text_defaults.h"

namespace ledgerly {

namespace {
using settings::TextFont;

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
    d.wordWrap = wordWrapAsRead_ = settings::readWordWrap(profile);
    int tabs = settings::readTabStops(profile, DefaultTabStops);
    if (tabs < 1 || tabs > MaxTabStops) {
        tabs = DefaultTabStops;
    }
    d.tabStops = tabStopsAsRead_ = tabs;
    fontAsRead_ = settings::readTextFont(profile, TextFont::Display);
    d.displayFont = settingsFont(fontAsRead_);
    printFontAsRead_ = settings::readTextFont(profile, TextFont::Printer);
    d.printerFont = settingsFont(printFontAsRead_);
}

void ProgramSettings::loadPageSetup(const ProfileFile& profile) {
    PageSetupValues v;
    settings::readPageSetup(profile, v);
    v.headerTime = timeChoice(v.headerTime);
    v.footerTime = timeChoice(v.footerTime);
    PageSetupValues::current() = pageSetupAsRead_ = v;
}

void ProgramSettings::savePageSetup(ProfileFile& profile) {
    const PageSetupValues& v = PageSetupValues::current();
    settings::writePageSetup(profile, v, pageSetupAsRead_);
    pageSetupAsRead_ = v;
}

void ProgramSettings::saveTextSettings(ProfileFile& profile) {
    const TextDefaults& d = TextDefaults::current();
    settings::writeTabStops(profile, d.tabStops, tabStopsAsRead_);
    settings::writeWordWrap(profile, d.wordWrap, wordWrapAsRead_);
    tabStopsAsRead_ = d.tabStops;
    wordWrapAsRead_ = d.wordWrap;
    saveFont(profile, TextFont::Display, d.displayFont, fontAsRead_);
    saveFont(profile, TextFont::Printer, d.printerFont, printFontAsRead_);
}

void ProgramSettings::saveFont(ProfileFile& profile, settings::TextFont which, const FontDesc& font,
                               FontDesc& asRead) {
    // A font the run left alone stays as it is, even where the record held values (an italic
    // of 255, a weight key without a height) that would not come back the same way.
    if (font == settingsFont(asRead)) {
        return;
    }
    FontDesc now = settingsFont(font);
    settings::writeTextFont(profile, which, now, asRead);
    asRead = now;
}

}  // namespace ledgerly
