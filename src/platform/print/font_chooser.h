#pragma once
// The font dialog of the program, and the printer-font step every view's "Set Printer Font"
// runs: the printer font shown in screen units, chosen, and taken back in printer units.
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "platform/font_desc.h"

class QWidget;

namespace ledgerly {

class FontChooser {
public:
    // The dialog seam: given the starting font, the chosen one or nothing on Cancel; printer is
    // true when the printer's fonts are offered. By default QFontDialog; tests answer it.
    using Dialog = std::function<std::optional<QFont>(QWidget*, const QFont&, bool printer)>;
    static Dialog setDialog(Dialog dialog);
    // The dialog captioned caption ("Font" when empty).
    static std::optional<QFont> choose(QWidget* parent, const QFont& start, bool printer,
                                       const QString& caption = QString());
    // The caption of the dialog being shown, for the seam.
    static const QString& askedCaption();

    // Set Printer Font: reads the current printer's resolution ("Cannot get printer device
    // defaults." when there is none) and device ("Cannot get printer device context."), shows
    // printerFont converted to the screen (or startWhenUnset when no font is set) and returns
    // the choice converted to printer units. Nothing on Cancel or failure; failures are told.
    // The dialog opens on the family the printout really draws with (a fontconfig alias such as
    // "Arial" resolved to the family it stands for, which the dialog can select), and OK without
    // a change gives printerFont back exactly as it was.
    static std::optional<FontDesc> choosePrinterFont(
        QWidget* parent, const FontDesc& printerFont, const QFont& startWhenUnset,
        const QString& caption = QStringLiteral("Printer Font"));

    // Between Qt fonts and font descriptions, heights in pixels of a device of dpiY.
    static FontDesc toFontDesc(const QFont& font, int dpiY);
    static QFont toQFont(const FontDesc& font, int dpiY);
};

}  // namespace ledgerly
