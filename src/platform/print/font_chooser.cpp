/*
 * Implements the font dialog seam and the printer-font round trip. The replaceable dialog function
 * and the caption it should show live in function-local statics; choose sets the caption only for
 * one dialog call, so askedCaption is empty outside it. choosePrinterFont checks the printer,
 * scales the stored printer font to screen units, opens the dialog on the resolved family and
 * scales the choice back to printer dots, returning the stored font itself when the choice matches
 * what was shown.
 */
#include "platform/print/font_chooser.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/message_box.h"
#include "platform/print/font_scale.h"
#include "platform/print/painter_device_context.h"
#include "platform/print/printer_setup.h"

namespace ledgerly {

namespace {

QString& askedCaptionText() {
    static QString caption;
    return caption;
}

// The default dialog; with printer set it lists scalable fonts only, and Cancel gives nullopt.
FontChooser::Dialog& dialog() {
    static FontChooser::Dialog chooser = [](QWidget* parent, const QFont& start,
                                            bool printer) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(
            &ok, start, parent, askedCaptionText(),
            printer ? QFontDialog::ScalableFonts : QFontDialog::FontDialogOptions{});
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    return chooser;
}

// A font set in pixels has a pointSizeF of -1, so its size comes from the pixels at the screen's
// vertical dpi: 16 px at 96 dpi is 12 pt.
double pointSizeOf(const QFont& font, int screenDpiY) {
    return font.pointSizeF() > 0 ? font.pointSizeF()
                                 : font.pixelSize() * 72.0 / std::max(1, screenDpiY);
}

// What the font dialog hands back when it was confirmed as it opened: the family it showed, the
// same style and the size of its list (whole points, so within half a point).
bool sameChoice(const QFont& chosen, const QFont& shown, int screenDpiY) {
    return chosen.family().compare(shown.family(), Qt::CaseInsensitive) == 0 &&
           chosen.weight() == shown.weight() && chosen.italic() == shown.italic() &&
           chosen.underline() == shown.underline() &&
           std::abs(pointSizeOf(chosen, screenDpiY) - pointSizeOf(shown, screenDpiY)) < 0.5;
}

void warn(const char* text) {
    MessageBox::show(QObject::tr(text), MessageBox::Ok, MessageBox::Warning);
}

}  // namespace

FontChooser::Dialog FontChooser::setDialog(Dialog chooser) {
    return std::exchange(dialog(), std::move(chooser));
}

std::optional<QFont> FontChooser::choose(QWidget* parent, const QFont& start, bool printer,
                                         const QString& caption) {
    askedCaptionText() = caption.isEmpty() ? QObject::tr("Font") : caption;
    std::optional<QFont> chosen = dialog()(parent, start, printer);
    askedCaptionText().clear();
    return chosen;
}

const QString& FontChooser::askedCaption() {
    return askedCaptionText();
}

FontDesc FontChooser::toFontDesc(const QFont& font, int dpiY) {
    FontDesc lf;
    const int pixels = font.pixelSize() > 0
                           ? font.pixelSize()
                           : static_cast<int>(std::lround(font.pointSizeF() * dpiY / 72.0));
    // Stored negative and at least 1 pixel, so a zero size never reaches the description; 12 pt at
    // 300 dpi is lround(50) = 50, stored as -50.
    lf.height = -std::max(1, pixels);
    lf.weight = font.weight();
    lf.italic = font.italic();
    lf.underline = font.underline();
    lf.pitchAndFamily = font.fixedPitch() ? 1 : 2;
    lf.faceName = font.family().left(31);
    return lf;
}

QFont FontChooser::toQFont(const FontDesc& lf, int dpiY) {
    QFont font = PainterDeviceContext::makeFont(lf, dpiY);
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setKerning(true);
    return font;
}

std::optional<FontDesc> FontChooser::choosePrinterFont(QWidget* parent, const FontDesc& printerFont,
                                                       const QFont& startWhenUnset,
                                                       const QString& caption) {
    const PrinterSetup& setup = PrinterSetup::current();
    const int printerDpi = setup.resolution();
    if (printerDpi <= 0) {
        warn("Cannot get printer device defaults.");
        return std::nullopt;
    }
    // Only a printer other than the built-in one is checked, by configuring a QPrinter that must
    // be valid before the dialog opens.
    if (!setup.usesBuiltInPrinter()) {
        QPrinter printer(QPrinter::HighResolution);
        setup.configure(printer);
        if (!printer.isValid()) {
            warn("Cannot get printer device context.");
            return std::nullopt;
        }
    }
    int screenX = 96;
    int screenY = 96;
    if (parent != nullptr) {
        screenX = parent->logicalDpiX();
        screenY = parent->logicalDpiY();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenX = static_cast<int>(screen->logicalDotsPerInchX());
        screenY = static_cast<int>(screen->logicalDotsPerInchY());
    }
    QFont start = startWhenUnset;
    if (printerFont.isSet()) {
        // Printer dots to screen pixels: a height of -50 at 300 dpi shown on a 96-dpi screen
        // becomes mulDiv(-50, 96, 300) = -16.
        start = toQFont(scaleFont(printerFont, printerDpi, printerDpi, screenX, screenY), screenY);
    }
    // The dialog lists real families only: given an alias it would open on another font.
    start.setFamily(QFontInfo(start).family());
    const std::optional<QFont> chosen = choose(parent, start, true, caption);
    if (!chosen) {
        return std::nullopt;
    }
    // Compared with start after its family was resolved, so confirming the dialog as it opened
    // counts as the same choice.
    if (printerFont.isSet() && sameChoice(*chosen, start, screenY)) {
        return printerFont;  // no round trip through screen units either
    }
    // Screen pixels back to printer dots: a 12 pt choice on a 96-dpi screen is -16 pixels, and
    // mulDiv(-16, 300, 96) = -50.
    return scaleFont(toFontDesc(*chosen, screenY), screenX, screenY, printerDpi, printerDpi);
}

}  // namespace ledgerly
