/*
 * Reads and writes each setting group of the settings file through ProfileFile, one pair of
 * functions per group over the section and key constants. Integer writes that take an asRead value
 * go through writeIntIfChanged, so a value equal to the one read at start leaves the file alone;
 * the window placement is written every time. A font is stored as a record whose height key gates
 * the rest, and recent files as numbered keys whose presence is checked before writing.
 */
#include "platform/settings_access.h"

namespace ledgerly::settings {

namespace {
const QString& fontSection(TextFont which) {
    // Every value other than Display, that is Printer, selects the print font section.
    return which == TextFont::Display ? kFont : kPrintFont;
}
}  // namespace

QString readWindowPos(const ProfileFile& profile) {
    return profile.readString(kSection, kWindowPos);
}

void writeWindowPos(ProfileFile& profile, const QString& placement) {
    profile.writeString(kSection, kWindowPos, placement);
}

int readShowCmd(const ProfileFile& profile) {
    return profile.readInt(kSection, kShowCmd, 1);
}

void writeShowCmd(ProfileFile& profile, int showCmd, int asRead) {
    profile.writeIntIfChanged(kSection, kShowCmd, showCmd, asRead);
}

int readPreviewPages(const ProfileFile& profile) {
    return profile.readInt(kSection, kPreviewPages, 0);
}

void writePreviewPages(ProfileFile& profile, int pages, int asRead) {
    profile.writeIntIfChanged(kSection, kPreviewPages, pages, asRead);
}

bool readWordWrap(const ProfileFile& profile) {
    // Any stored nonzero number counts as word wrap on; writing puts back only 1 or 0.
    return profile.readInt(kSection, kWordWrap, 0) != 0;
}

void writeWordWrap(ProfileFile& profile, bool wordWrap, bool asRead) {
    profile.writeIntIfChanged(kSection, kWordWrap, wordWrap ? 1 : 0, asRead ? 1 : 0);
}

int readTabStops(const ProfileFile& profile, int def) {
    return profile.readInt(kSection, kTabStops, def);
}

void writeTabStops(ProfileFile& profile, int tabStops, int asRead) {
    profile.writeIntIfChanged(kSection, kTabStops, tabStops, asRead);
}

FontDesc readTextFont(const ProfileFile& profile, TextFont which) {
    const QString& section = fontSection(which);
    FontDesc f;
    f.height = profile.readInt(section, kFontHeight, 0);
    // A zero height, stored or missing, ends the read before the other keys are looked at, so
    // stale values under it never reach the caller.
    if (f.height == 0) {
        return FontDesc{};
    }
    f.weight = profile.readInt(section, kFontWeight, 0);
    f.italic = profile.readInt(section, kFontItalic, 0);
    f.underline = profile.readInt(section, kFontUnderline, 0);
    f.pitchAndFamily = profile.readInt(section, kFontPitchAndFamily, 0);
    // The face name is cut to MaxFaceNameBytes here as in writeTextFont, so a font read and handed
    // back unchanged compares equal to what was read and is not rewritten.
    f.faceName = ProfileFile::cutToBytes(
        profile.readString(section, kFontFaceName, QStringLiteral("System")),
        ProfileFile::MaxFaceNameBytes);
    return f;
}

void writeTextFont(ProfileFile& profile, TextFont which, const FontDesc& font,
                   const FontDesc& asRead) {
    const QString& section = fontSection(which);
    if (font.height == 0) {
        // No font: readers stop at the height, whatever keys follow it.
        profile.writeIntIfChanged(section, kFontHeight, 0, asRead.height);
        return;
    }
    // The record as read may have stopped at a zero height over stale keys, so a changed font is
    // written whole: no key of it may be left to an older font.
    if (font == asRead) {
        return;
    }
    // Each key is written unconditionally, including keys whose value equals the record as read.
    profile.writeInt(section, kFontHeight, font.height);
    profile.writeInt(section, kFontWeight, font.weight);
    profile.writeInt(section, kFontItalic, font.italic);
    profile.writeInt(section, kFontUnderline, font.underline);
    profile.writeInt(section, kFontPitchAndFamily, font.pitchAndFamily);
    profile.writeString(section, kFontFaceName,
                        ProfileFile::cutToBytes(font.faceName, ProfileFile::MaxFaceNameBytes));
}

QStringList readRecentFiles(const ProfileFile& profile, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // recentFileKey(0) gives File1, so index i reads key File<i + 1>.
        paths.append(profile.readPath(kRecentFiles, recentFileKey(i)));
    }
    return paths;
}

void writeRecentFiles(ProfileFile& profile, int count, const QStringList& entries,
                      const QStringList& asRead) {
    for (int i = 0; i < count; ++i) {
        const QString now = i < entries.size() ? entries[i] : QString();
        const QString before = i < asRead.size() ? asRead[i] : QString();
        const QString key = recentFileKey(i);
        // Example: now and before both "a.txt" but the key was removed from the file since
        // reading, so the second test writes it again; now empty and before "b.txt", so the first
        // test passes and the inner test writes the empty value only if the key still exists.
        if (now != before || (!now.isEmpty() && !profile.hasKey(kRecentFiles, key))) {
            if (!now.isEmpty() || profile.hasKey(kRecentFiles, key)) {
                profile.writeString(kRecentFiles, key, now);
            }
        }
    }
}

QString readPortDevice(const ProfileFile& profile, const QString& portName) {
    return profile.readString(kPorts, portName);
}

}  // namespace ledgerly::settings
