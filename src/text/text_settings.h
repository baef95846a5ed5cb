#pragma once
// The text defaults and the page set-up in the settings file: read once at start, and at exit
// each value that differs from what was read is written back (nothing else is written).
// Reading order: "WordWrap", "TabStops", the "Font" and "PrintFont" records, then the four
// "PageSetup" keys. Writing order: the page-setup keys, "TabStops", "WordWrap", "Font",
// "PrintFont".
#include "platform/profile_file.h"
#include "text/text_defaults.h"

namespace ledgerly {

struct TextSettingsAsRead {
    TextDefaults values;
    FontRecord displayFont;
    FontRecord printerFont;
};

// Reads the values into TextDefaults::current() and returns them as read.
TextSettingsAsRead loadTextSettings(const ProfileFile& profile);
// Writes what differs in TextDefaults::current() from what was read.
void saveTextSettings(ProfileFile& profile, const TextSettingsAsRead& asRead);

FontRecord toFontRecord(const LogFont& font);
LogFont toLogFont(const FontRecord& record);

}  // namespace ledgerly
