/*
 * Wraps Toolkit calls in the API the setup script calls. Each wrapper checks its arguments and
 * then calls the toolkit. A bad argument is reported by its position (1, 2, 3), and a toolkit
 * refusal by kApiFailed; either way StfApiErr shows a stop box and fail throws
 * ScriptEnd{kErrFailed}, so the failing call never returns to the script. format and vformat build
 * printf-style texts by measuring first and then writing. ReadInfFile and Error only warn, and the
 * script goes on.
 */
#include "installer/setup_api.h"

#include <cstdarg>
#include <cstdio>

#include "installer/paths.h"
#include "installer/toolkit.h"

namespace ledgerly::setup {

namespace {

// vsnprintf uses up the list, so the measuring call gets a copy. An empty result or an encoding
// error (n <= 0) gives "". The buffer has room for the NUL, and resize then drops it.
std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Number of characters (not bytes) of a UTF-8 text.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// The 1 to 24 limit is in characters, so a name of non-ASCII letters may take more than 24 bytes.
bool validGroupName(const std::string& group) {
    const std::size_t n = characters(group);
    return n >= 1 && n <= 24;
}

}  // namespace

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

SetupApi::SetupApi(Toolkit& toolkit, std::string appName)
    : toolkit_(toolkit), appName_(std::move(appName)) {}

// The stop box is shown before the throw, because unwinding ends the script.
void SetupApi::fail(unsigned kind, const std::string& api, const std::string& args) {
    StfApiErr(kind, api, args);
    throw ScriptEnd{kErrFailed};
}

void SetupApi::CreateDir(const std::string& dir, unsigned mode) {
    const std::string args = format("%s, %u", dir.c_str(), mode);
    // mode goes to the toolkit unchecked; only the path is vetted here.
    if (!validDirPath(dir)) {
        fail(1, "CreateDir", args);
    }
    if (!toolkit_.createDir(dir, mode)) {
        fail(kApiFailed, "CreateDir", args);
    }
}

void SetupApi::AddSectionFilesToCopyList(const std::string& section, const std::string& source,
                                         const std::string& destination) {
    const std::string args =
        format("%s, %s, %s", section.c_str(), source.c_str(), destination.c_str());
    // An empty section name or one holding "]" is bad argument 1.
    if (section.empty() || section.find(']') != std::string::npos) {
        fail(1, "AddSectionFilesToCopyList", args);
    }
    if (!validDirPath(source)) {
        fail(2, "AddSectionFilesToCopyList", args);
    }
    if (!validDirPath(destination)) {
        fail(3, "AddSectionFilesToCopyList", args);
    }
    if (!toolkit_.addSectionFilesToCopyList(section, source, destination)) {
        fail(kApiFailed, "AddSectionFilesToCopyList", args);
    }
}

void SetupApi::CopyFilesInCopyList() {
    if (!toolkit_.copyFilesInCopyList()) {
        fail(kApiFailed, "CopyFilesInCopyList", "");
    }
}

void SetupApi::ShowProgmanGroup(const std::string& group, unsigned showCommand, unsigned mode) {
    if (!validGroupName(group)) {
        fail(1, "ShowProgmanGroup", group);
    }
    // showCommand reaches the toolkit as decimal text. A bad group reports only the group name,
    // while a toolkit failure reports all three arguments.
    if (!toolkit_.showProgmanGroup(group, std::to_string(showCommand), mode)) {
        fail(kApiFailed, "ShowProgmanGroup",
             format("%s, %u, %u", group.c_str(), showCommand, mode));
    }
}

void SetupApi::CreateProgmanItem(const std::string& group, const std::string& item,
                                 const std::string& commandLine, const std::string& other,
                                 unsigned mode) {
    const std::string args = format("%s, %s, %s, %s, %u", group.c_str(), item.c_str(),
                                    commandLine.c_str(), other.c_str(), mode);
    if (!validGroupName(group)) {
        fail(1, "CreateProgmanItem", args);
    }
    // Example: item "Help" with other "readme" is created as "Help,readme".
    const std::string name = other.empty() ? item : format("%s,%s", item.c_str(), other.c_str());
    if (!toolkit_.createProgmanItem(group, name, commandLine, mode)) {
        fail(kApiFailed, "CreateProgmanItem", args);
    }
}

std::string SetupApi::MakePath(const std::string& dir, const std::string& file) {
    return joinPath(dir, file);
}

// DLGEVENT is read after doDialog returns: 1 for EXIT, 2 for REACTIVATE, 3 for BACK, and 0 for any
// other value, empty included.
int SetupApi::UIStartDlg(const std::string& library, int number, const std::string& procedure,
                         int helpNumber, const std::string& helpProcedure) {
    toolkit_.doDialog(library, number, procedure, helpNumber, helpProcedure);
    const std::string event = toolkit_.symbolValue("DLGEVENT");
    if (event == "EXIT") {
        return 1;
    }
    if (event == "REACTIVATE") {
        return 2;
    }
    if (event == "BACK") {
        return 3;
    }
    return 0;
}

void SetupApi::UIPop(int count) {
    toolkit_.killDialogs(count);
}

// Unlike the other calls, a failure here returns false and lets the script go on.
bool SetupApi::ReadInfFile(const std::string& path) {
    if (toolkit_.openInf(path)) {
        return true;
    }
    Error("Failed to read %s", path.c_str());
    return false;
}

void SetupApi::Error(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = vformat(fmt, args);
    va_end(args);
    toolkit_.beep();
    toolkit_.warningBox(appName_, text);
}

// Examples: kind 2 gives "Bad Arg 2: AddSectionFilesToCopyList (a, b, c)"; kApiFailed with no args
// gives "Failed: CopyFilesInCopyList" without parentheses.
void SetupApi::StfApiErr(unsigned kind, const std::string& api, const std::string& args) {
    const std::string what =
        kind == kApiFailed ? std::string("Failed") : format("Bad Arg %u", kind);
    const std::string text = args.empty()
                                 ? format("%s: %s", what.c_str(), api.c_str())
                                 : format("%s: %s (%s)", what.c_str(), api.c_str(), args.c_str());
    toolkit_.stopBox("ledginst API Error", text);
}

void SetupApi::DbgOut(const char* fmt, ...) {
    // When debugging is off, the message is never formatted at all.
    if (!Toolkit::debugging()) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    const std::string text = vformat(fmt, args);
    va_end(args);
    Toolkit::debugOut(appName_ + ": " + text + "\n");
}

}  // namespace ledgerly::setup
