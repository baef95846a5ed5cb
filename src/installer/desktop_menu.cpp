/*
 * Builds the user's desktop-menu files for a program group. DesktopPlaces::fromEnvironment works
 * out the three target folders, and DesktopMenu derives every file name from them through
 * menuFileName, so group "My App" maps to "my-app.directory", "my-app.menu" and
 * "my-app-<item>.desktop". createGroup writes the ".directory" entry and then the menu. createItem
 * needs both group files to exist already, writes one ".desktop" entry and then rewrites the menu.
 * writeMenu rebuilds the menu from scratch on each call by scanning the applications folder for
 * the group's prefix, and every file goes through writeFileReplacing, so each one is replaced
 * whole.
 */
#include "installer/desktop_menu.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "installer/paths.h"

namespace ledgerly::setup {

namespace fs = std::filesystem;

namespace {

// Only an absolute value counts; an unset, empty or relative variable yields "", which callers
// read as unknown.
std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return (v != nullptr && v[0] == '/') ? std::string(v) : std::string();
}

// Falls back to the password entry of the real user id only when $HOME is not absolute; "" when
// neither source gives an absolute path.
std::string homeFolder() {
    std::string home = absoluteEnv("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid());
            pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
            home = pw->pw_dir;
        }
    }
    return home;
}

// Escapes the characters that would end element text early or break a double-quoted attribute;
// every other byte, non-ASCII included, passes unchanged.
std::string xmlText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Needs a regular file with some execute bit that the current user may also execute; stat follows
// links, so a link to a program counts as a program.
bool isProgram(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
           ::access(path.c_str(), X_OK) == 0;
}

// The Icon value is a program's "<path>.png" when that file exists, else a theme icon name. The
// extension test is case-sensitive, so "read.HTML" gets "text-x-generic".
std::string iconFor(const std::string& path, bool program) {
    if (program) {
        const std::string own = path + ".png";  // a program's own icon lies beside it
        return fs::exists(own) ? own : std::string("application-x-executable");
    }
    const std::string ext = fs::path(path).extension().string();
    return (ext == ".html" || ext == ".htm") ? "help-browser" : "text-x-generic";
}

}  // namespace

// Example: HOME=/home/u with neither XDG variable set gives /home/u/.local/share/applications,
// /home/u/.local/share/desktop-directories and /home/u/.config/menus/applications-merged.
DesktopPlaces DesktopPlaces::fromEnvironment() {
    const std::string home = homeFolder();
    std::string data = absoluteEnv("XDG_DATA_HOME");
    std::string config = absoluteEnv("XDG_CONFIG_HOME");
    if (data.empty() && !home.empty()) {
        data = joinPath(home, ".local/share");
    }
    if (config.empty() && !home.empty()) {
        config = joinPath(home, ".config");
    }
    // Both roots must be known; the empty DesktopPlaces makes known() false, and createGroup and
    // groupExists then refuse every call.
    if (data.empty() || config.empty()) {
        return {};
    }
    return {joinPath(data, "applications"), joinPath(data, "desktop-directories"),
            joinPath(config, "menus/applications-merged")};
}

// Works one input character at a time, so a backslash it has just produced is never escaped a
// second time; ";" and "=" pass unchanged.
std::string desktopValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The Exec quoting is applied first, then the string-value escapes. Example: /opt/a$b%c first
// becomes "/opt/a\$b%%c" (quotes included), and desktopValue then doubles the backslash, giving
// "/opt/a\\$b%%c".
std::string execArgument(std::string_view arg) {
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    quoted += '"';
    return desktopValue(quoted);
}

// Trace for "My App 2.0!": "my", the space sets gap, "A" adds "-a" → "my-app", then "-2", ".", "0"
// → "my-app-2.0"; the final "!" leaves only a gap, so nothing trails. Leading separators never
// produce "-" because out is still empty. "." and "_" clear gap, so "a ._b" gives "a._b".
// Different names can map to the same form, e.g. "My App" and "my-app". The u < 0x80 test keeps
// letters ASCII-only whatever the locale says.
std::string menuFileName(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 && u < 0x80) {
            if (gap && !out.empty()) {
                out += '-';
            }
            gap = false;
            out += static_cast<char>(std::tolower(u));
        } else if (c == '.' || c == '_') {
            gap = false;
            out += c;
        } else {
            gap = true;
        }
    }
    return out.empty() ? std::string("group") : out;
}

std::string DesktopMenu::directoryFile(std::string_view group) const {
    return joinPath(places_.directories, menuFileName(group) + ".directory");
}

std::string DesktopMenu::menuFile(std::string_view group) const {
    return joinPath(places_.mergedMenus, menuFileName(group) + ".menu");
}

// The "<group>-" prefix of this name is exactly what writeMenu scans for when it lists a group's
// items.
std::string DesktopMenu::itemFile(std::string_view group, std::string_view item) const {
    return joinPath(places_.applications,
                    menuFileName(group) + "-" + menuFileName(item) + ".desktop");
}

// A directory that is missing or unreadable sets ec and ends the scan at once, so the menu is
// written with an empty Include list.
bool DesktopMenu::writeMenu(std::string_view group) {
    // The items of a group are the entries in the applications folder that carry its prefix.
    const std::string prefix = menuFileName(group) + "-";
    std::vector<std::string> items;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(places_.applications, ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".desktop")) {
            items.push_back(name);
        }
    }
    // Sorting makes the same set of entries always give the same menu file, whatever order the
    // directory returns.
    std::sort(items.begin(), items.end());
    // The outer Menu named Applications places the group as a submenu of the main menu; Directory
    // holds only the bare file name, which is looked up in the desktop-directories folder.
    std::string xml =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" +
        xmlText(group) +
        "</Name>\n"
        "    <Directory>" +
        xmlText(fs::path(directoryFile(group)).filename().string()) +
        "</Directory>\n"
        "    <Include>\n";
    for (const std::string& item : items) {
        xml += "      <Filename>" + xmlText(item) + "</Filename>\n";
    }
    xml +=
        "    </Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    return writeFileReplacing(menuFile(group), xml);
}

// Because writeMenu lists whatever item files are already present, creating a group again keeps
// its existing items in the menu.
bool DesktopMenu::createGroup(std::string_view group) {
    if (!places_.known() || group.empty()) {
        return false;
    }
    const std::string entry =
        "[Desktop Entry]\n"
        "Type=Directory\n"
        "Name=" +
        desktopValue(group) +
        "\n"
        "Icon=folder\n";
    // The && means a failed ".directory" write skips the menu write, so groupExists stays false
    // unless both files were already there.
    return writeFileReplacing(directoryFile(group), entry) && writeMenu(group);
}

// Both files must be regular files (links are followed); any error reported through ec counts as
// absent.
bool DesktopMenu::groupExists(std::string_view group) const {
    std::error_code ec;
    return places_.known() && fs::is_regular_file(directoryFile(group), ec) &&
           fs::is_regular_file(menuFile(group), ec);
}

bool DesktopMenu::createItem(std::string_view group, std::string_view item,
                             const std::string& commandLine, bool overwrite) {
    // groupExists is the only check on places_, so createGroup must have succeeded for this group
    // first.
    if (!groupExists(group) || item.empty() || commandLine.empty()) {
        return false;
    }
    const std::string file = itemFile(group, item);
    std::error_code ec;
    // With overwrite false, an existing entry counts as success and the menu is not rewritten. An
    // error while checking counts as absent, so the entry is written.
    if (!overwrite && fs::exists(file, ec)) {
        return true;
    }
    // commandLine is treated as one path, never split into words, for both programs and documents.
    const bool program = isProgram(commandLine);
    // GLib-based launchers look for the program of an Exec line before they undo its "%%", so a
    // program whose path holds "%" starts through env, which they find.
    const std::string launcher = !program                                     ? "xdg-open "
                                 : commandLine.find('%') != std::string::npos ? "env "
                                                                              : "";
    // Examples: /opt/ledgerly/ledgerly gives Exec="/opt/ledgerly/ledgerly"; /opt/100%/run gives
    // Exec=env "/opt/100%%/run"; /opt/doc/read.html gives Exec=xdg-open "/opt/doc/read.html".
    const std::string exec = launcher + execArgument(commandLine);
    const std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        desktopValue(item) + "\nExec=" + exec +
        "\nIcon=" + desktopValue(iconFor(commandLine, program)) + "\nTerminal=false\n";
    // The entry is written before the menu, so writeMenu's scan already finds it.
    return writeFileReplacing(file, entry) && writeMenu(group);
}

}  // namespace ledgerly::setup
