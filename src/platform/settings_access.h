#pragma once
// The one place the settings file's sections and keys are read and written: every setting group
// has its read and its write here, and the rest of the program works with the values. Writes that
// take an `asRead` value leave the file alone when the value did not change.
#include <QString>
#include <QStringList>

#include "platform/font_desc.h"
#include "platform/profile_file.h"
#include "platform/settings_keys.h"

namespace ledgerly::settings {

// The main window's placement, as WindowPlacement formats it; empty when none is stored.
QString readWindowPos(const ProfileFile& profile);
void writeWindowPos(ProfileFile& profile, const QString& placement);

// The show state of new text windows; 1 when none is stored.
int readShowCmd(const ProfileFile& profile);
void writeShowCmd(ProfileFile& profile, int showCmd, int asRead);

// Pages side by side in print preview; 0 when none is stored.
int readPreviewPages(const ProfileFile& profile);
void writePreviewPages(ProfileFile& profile, int pages, int asRead);

// The text windows' word wrap (0 when none is stored) and tab-stop distance in dialog units (the
// caller's default when none is stored; the value is returned as the file holds it).
bool readWordWrap(const ProfileFile& profile);
void writeWordWrap(ProfileFile& profile, bool wordWrap, bool asRead);
int readTabStops(const ProfileFile& profile, int def);
void writeTabStops(ProfileFile& profile, int tabStops, int asRead);

// The display and printer fonts of text documents, each a section holding "Height", "Weight",
// "Italic", "Underline", "PitchAndFamily" and "FaceName" (default "System"). "Height" is read
// first; when it is 0 nothing else is read and FontDesc{} comes back. A changed font is written
// whole (no stale key of an older font survives); a height of 0 writes only "Height".
enum class TextFont { Display, Printer };
FontDesc readTextFont(const ProfileFile& profile, TextFont which);
void writeTextFont(ProfileFile& profile, TextFont which, const FontDesc& font,
                   const FontDesc& asRead);

// The page set-up of text documents: any value with the members header, footer, headerTime and
// footerTime (the printing layer's PageSetupValues). Keys not stored keep the values passed in.
template <class PageSetup>
void readPageSetup(const ProfileFile& profile, PageSetup& values) {
    values.header = profile.readString(kPageSetup, kHeader, values.header);
    values.footer = profile.readString(kPageSetup, kFooter, values.footer);
    values.headerTime = profile.readInt(kPageSetup, kHeaderTime, values.headerTime);
    values.footerTime = profile.readInt(kPageSetup, kFooterTime, values.footerTime);
}
template <class PageSetup>
void writePageSetup(ProfileFile& profile, const PageSetup& values, const PageSetup& asRead) {
    profile.writeStringIfChanged(kPageSetup, kHeader, values.header, asRead.header);
    profile.writeStringIfChanged(kPageSetup, kFooter, values.footer, asRead.footer);
    profile.writeIntIfChanged(kPageSetup, kHeaderTime, values.headerTime, asRead.headerTime);
    profile.writeIntIfChanged(kPageSetup, kFooterTime, values.footerTime, asRead.footerTime);
}

// The recently used files, File1 to File<count>: an empty text where none is stored.
QStringList readRecentFiles(const ProfileFile& profile, int count);
// Writes the entries that differ from what was read (and an entry whose key has gone); empty
// entries are written only where the file held one, so a run that opened nothing adds nothing.
void writeRecentFiles(ProfileFile& profile, int count, const QStringList& entries,
                      const QStringList& asRead);

// The device a dial port (COM1 to COM4) is mapped to; empty when none is set. The program never
// writes it.
QString readPortDevice(const ProfileFile& profile, const QString& portName);

}  // namespace ledgerly::settings
