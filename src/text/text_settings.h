#pragma once
// The text defaults and the page set-up in the settings file: read once at start, and at exit
// each value that differs from what was read is written back (nothing else is written). The
// values as read are kept here between the two.
//   text settings: "Settings" "WordWrap" and "TabStops", the "Font" and "PrintFont" records;
//                  written in the order "TabStops", "WordWrap", "Font", "PrintFont".
//   page set-up:   "PageSetup" "Header", "Footer", "HeaderTime", "FooterTime".
#include "platform/profile_file.h"
#include "text/text_defaults.h"

namespace ledgerly {

// Into TextDefaults::current().
void loadTextSettings(const ProfileFile& profile);
void saveTextSettings(ProfileFile& profile);
void loadPageSetup(const ProfileFile& profile);
void savePageSetup(ProfileFile& profile);

FontRecord toFontRecord(const LogFont& font);
LogFont toLogFont(const FontRecord& record);

}  // namespace ledgerly
