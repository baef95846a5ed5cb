/*
 * Loads the text-window defaults once into public fields plus private copies as read, and saves by
 * comparing each field with its copy. Fonts go through ProfileFile's own font record read and
 * write, integers through writeIntIfChanged.
 */
#include "platform/text_window_settings.h"

#include "platform/profile_file.h"

namespace ledgerly {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kWordWrap = QStringLiteral("WordWrap");
const QString kTabStops = QStringLiteral("TabStops");
const QString kFont = QStringLiteral("Font");
const QString kPrintFont = QStringLiteral("PrintFont");
}  // namespace

void TextWindowSettings::load(const ProfileFile& profile) {
    wordWrap = wordWrapAsRead_ = profile.readInt(kSettings, kWordWrap, 0) != 0;
    int tabs = profile.readInt(kSettings, kTabStops, DefaultTabStops);
    if (tabs < 1 || tabs > MaxTabStops) {
        tabs = DefaultTabStops;
    }
    // The clamped value is stored as read, so a damaged 0 or 99 becomes 32 and is not rewritten
    // unless the user changes it.
    tabStops = tabStopsAsRead_ = tabs;
    font = fontAsRead_ = profile.readFont(kFont);
    printFont = printFontAsRead_ = profile.readFont(kPrintFont);
}

void TextWindowSettings::save(ProfileFile& profile) {
    profile.writeIntIfChanged(kSettings, kTabStops, tabStops, tabStopsAsRead_);
    profile.writeIntIfChanged(kSettings, kWordWrap, wordWrap ? 1 : 0, wordWrapAsRead_ ? 1 : 0);
    profile.writeFont(kFont, font, fontAsRead_);
    profile.writeFont(kPrintFont, printFont, printFontAsRead_);
    // Refreshing the copies makes a second save with no changes write nothing.
    wordWrapAsRead_ = wordWrap;
    tabStopsAsRead_ = tabStops;
    fontAsRead_ = font;
    printFontAsRead_ = printFont;
}

TextWindowSettings& textWindowSettings() {
    static TextWindowSettings settings;
    return settings;
}

}  // namespace ledgerly
