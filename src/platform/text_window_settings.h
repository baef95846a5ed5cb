#pragma once
// The program-wide defaults of text windows kept in the settings file: "WordWrap" and "TabStops"
// of "Settings", and the display and printer font records "Font" and "PrintFont". Read once at
// start-up; at exit each value is written only when it differs from the value as read. No widgets.
#include "platform/font_record.h"

namespace ledgerly {

class ProfileFile;

struct TextWindowSettings {
    static constexpr int DefaultTabStops = 32;  // dialog units (8 characters of 4 units)
    static constexpr int MaxTabStops = 64;      // 16 characters, the tab-stop dialog's limit

    bool wordWrap = false;
    int tabStops = DefaultTabStops;
    FontRecord font;       // screen units; height 0: none stored
    FontRecord printFont;  // height 0: print with the display font

    // Order of reading: WordWrap, TabStops, the "Font" record, the "PrintFont" record. A tab-stop
    // distance outside 1..MaxTabStops gives the default and counts as read as the default, so a
    // damaged value is not rewritten unless the user changes it.
    void load(const ProfileFile& profile);
    // Order of writing: TabStops, WordWrap, "Font", "PrintFont"; only what changed.
    void save(ProfileFile& profile);

private:
    bool wordWrapAsRead_ = false;
    int tabStopsAsRead_ = DefaultTabStops;
    FontRecord fontAsRead_;
    FontRecord printFontAsRead_;
};

// The one set of text-window defaults of the program.
TextWindowSettings& textWindowSettings();

}  // namespace ledgerly
