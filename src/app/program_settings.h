#pragma once
// The program-wide values the settings file keeps for the text windows and the page set-up,
// living in TextDefaults::current() while the program runs.
//
// Start-up reads, in this order: "WordWrap", "TabStops", the "Font" record and the "PrintFont"
// record (step 8), then "Header", "Footer", "HeaderTime", "FooterTime" of "PageSetup" (step 9).
// Exit writes, in this order and only what differs from the value as read: the four page-set-up
// keys, "TabStops", "WordWrap", the "Font" record, the "PrintFont" record.
// A damaged value (a tab-stop distance outside 1..64, a time choice other than 0 or 1) reads as
// its default and counts as read as the default, so it is rewritten only when the user changes it.
#include "platform/font_desc.h"
#include "platform/print/page_setup.h"

namespace ledgerly {

class ProfileFile;
namespace settings {
enum class TextFont;
}

class ProgramSettings {
public:
    static constexpr int DefaultTabStops = 32;  // dialog units
    static constexpr int MaxTabStops = 64;      // 16 characters, the tab-stop dialog's limit

    void loadTextSettings(const ProfileFile& profile);
    void loadPageSetup(const ProfileFile& profile);
    void savePageSetup(ProfileFile& profile);
    void saveTextSettings(ProfileFile& profile);

    // The one instance of the program.
    static ProgramSettings& current();

private:
    void saveFont(ProfileFile& profile, settings::TextFont which, const FontDesc& font,
                  FontDesc& asRead);

    bool wordWrapAsRead_ = false;
    int tabStopsAsRead_ = DefaultTabStops;
    FontDesc fontAsRead_;  // as the settings file holds them
    FontDesc printFontAsRead_;
    PageSetupValues pageSetupAsRead_;
};

}  // namespace ledgerly
