#pragma once
// Every section and key of the settings file, in one place. The values are what the file holds.
#include <QString>

namespace ledgerly::settings {

// The program's own section: window placement, show state, text defaults, preview pages.
inline const QString kSection = QStringLiteral("Settings");
inline const QString kWindowPos = QStringLiteral("WindowPos");
inline const QString kShowCmd = QStringLiteral("ShowCmd");
inline const QString kPreviewPages = QStringLiteral("PreviewPages");
inline const QString kWordWrap = QStringLiteral("WordWrap");
inline const QString kTabStops = QStringLiteral("TabStops");

// The page set-up of text documents.
inline const QString kPageSetup = QStringLiteral("PageSetup");
inline const QString kHeader = QStringLiteral("Header");
inline const QString kFooter = QStringLiteral("Footer");
inline const QString kHeaderTime = QStringLiteral("HeaderTime");
inline const QString kFooterTime = QStringLiteral("FooterTime");

// The display and printer fonts of text documents, each a section of the keys below.
inline const QString kFont = QStringLiteral("Font");
inline const QString kPrintFont = QStringLiteral("PrintFont");
inline const QString kFontHeight = QStringLiteral("Height");
inline const QString kFontWeight = QStringLiteral("Weight");
inline const QString kFontItalic = QStringLiteral("Italic");
inline const QString kFontUnderline = QStringLiteral("Underline");
inline const QString kFontPitchAndFamily = QStringLiteral("PitchAndFamily");
inline const QString kFontFaceName = QStringLiteral("FaceName");

// The recently used files: File1 to File4.
inline const QString kRecentFiles = QStringLiteral("Recent File List");
inline QString recentFileKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

// The devices of the dial ports: COM1 to COM4 (keys are the port names).
inline const QString kPorts = QStringLiteral("Ports");

}  // namespace ledgerly::settings
