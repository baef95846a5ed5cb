#pragma once
// The setup's program group as a folder of the user's desktop menu (freedesktop menu and
// desktop entry specifications): a ".directory" file naming the folder, a merged menu file
// placing it under Applications, and one ".desktop" entry per item. Everything is written under
// the user's own data and configuration folders.
#include <string>
#include <string_view>

namespace ledgerly::setup {

struct DesktopPlaces {
    std::string applications;  // $XDG_DATA_HOME/applications
    std::string directories;   // $XDG_DATA_HOME/desktop-directories
    std::string mergedMenus;   // $XDG_CONFIG_HOME/menus/applications-merged

    // From XDG_DATA_HOME and XDG_CONFIG_HOME, or ~/.local/share and ~/.config when they are unset
    // or not absolute; empty places when no home folder is known.
    static DesktopPlaces fromEnvironment();
    bool known() const { return !applications.empty(); }
};

// One argument of an Exec line: always in double quotes, with ", `, $ and \ escaped inside the
// quotes, % doubled, then the string-value escapes applied (so a literal backslash becomes four).
std::string execArgument(std::string_view arg);

// A string value of a desktop entry with \\, \n, \t and \r escaped.
std::string desktopValue(std::string_view text);

// The file-name form of a group or item name: lower-case ASCII letters and digits, "." and "_"
// kept, every other run of characters one "-".
std::string menuFileName(std::string_view name);

class DesktopMenu {
public:
    explicit DesktopMenu(DesktopPlaces places) : places_(std::move(places)) {}

    // Writes the folder's ".directory" file and its merged menu file (listing the items already
    // there). False when a file cannot be written.
    bool createGroup(std::string_view group);
    bool groupExists(std::string_view group) const;

    // Writes the item's entry and lists it in the group's menu. `commandLine` is the full path of
    // the item's file: a program is started directly (through env when its path holds "%"), any
    // other file is opened with the user's application for it (xdg-open). With `overwrite` false
    // an existing item is left as it is.
    bool createItem(std::string_view group, std::string_view item, const std::string& commandLine,
                    bool overwrite);

    std::string directoryFile(std::string_view group) const;
    std::string menuFile(std::string_view group) const;
    std::string itemFile(std::string_view group, std::string_view item) const;

private:
    bool writeMenu(std::string_view group);

    DesktopPlaces places_;
};

}  // namespace ledgerly::setup
