/*
 * Wraps a QPlainTextEdit as the text document's view. It carries the view's tab stops, display and
 * printer fonts and word wrap, all seeded from TextDefaults and written back there when the user
 * changes them. Every edit is checked by enforceLimit against the size the text would have in its
 * file, and edits cut back by the view do not mark the document modified. Menu commands arrive
 * through onCommand and onUpdateCommand, and search runs through findText and replaceAll, which
 * the Find and Replace dialog calls.
 */
#include "text/pad_view.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/child_frame.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/message_box.h"
#include "platform/print/font_chooser.h"
#include "platform/print/painter_device_context.h"
#include "platform/print/print_commands.h"
#include "platform/print/printer_setup.h"
#include "text/find_replace_dlg.h"
#include "text/pad_doc.h"
#include "text/page_setup_dlg.h"
#include "text/set_tab_stops_dlg.h"
#include "text/text_defaults.h"
#include "text/text_file.h"
#include "text/text_print_font.h"
#include "text/text_printout.h"

namespace ledgerly {

namespace {

// The command id that onCommand and onUpdateCommand route to CPageSetupDlg.
constexpr int kPageSetup = 32769;

}  // namespace

CPadView::FontDialog CPadView::setFontChooser(FontDialog chooser) {
    return FontChooser::setDialog(std::move(chooser));
}

FontDesc CPadView::toFontDesc(const QFont& font, int dpiY) {
    return FontChooser::toFontDesc(font, dpiY);
}

QFont CPadView::toQFont(const FontDesc& lf, int dpiY) {
    return FontChooser::toQFont(lf, dpiY);
}

CPadView::CPadView(Document* document, QWidget* parent) : View(document, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->viewport()->installEventFilter(this);
    edit_->installEventFilter(this);
    layout->addWidget(edit_);
    setFocusProxy(edit_);
    // Saved before any font is applied; the editor goes back to it when no display font is set.
    defaultFont_ = edit_->font();

    const TextDefaults& d = TextDefaults::current();
    tabStops_ = d.tabStops;
    displayFont_ = d.displayFont;
    printerFont_ = d.printerFont;
    // Starting from the opposite value keeps setWordWrap from returning early, so the wrap mode is
    // always applied once.
    wordWrap_ = !d.wordWrap;
    setWordWrap(d.wordWrap);
    applyFont();

    connect(edit_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int /*removed*/, int added) { enforceLimit(position, added); });
    // While limiting_ is set, text changes from setText or from trimming do not mark the document
    // modified.
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!limiting_ && this->document() != nullptr) {
            this->document()->setModified(true);
        }
    });
}

CPadView::~CPadView() {
    // The editor outlives this object's body: no signal of it may reach a half-destroyed view.
    edit_->document()->disconnect(this);
    edit_->disconnect(this);
    edit_->viewport()->removeEventFilter(this);
    edit_->removeEventFilter(this);
}

QString CPadView::text() const {
    return edit_->toPlainText();
}

void CPadView::setText(const QString& text) {
    // With limiting_ set, enforceLimit ignores the change and the document is not marked modified.
    // The text is cut to kMaxTextLength UTF-16 units.
    limiting_ = true;
    edit_->setPlainText(text.left(kMaxTextLength));
    limiting_ = false;
}

qsizetype CPadView::storedSize(const QString& text) const {
    if (auto* doc = qobject_cast<CPadDoc*>(document())) {
        return doc->storedSize(text);
    }
    // Without a text document the size is measured as UTF-8 with CR LF line ends.
    return encodedSize(text, TextEncoding::Utf8, LineEnding::CrLf);
}

void CPadView::enforceLimit(int position, int added) {
    if (limiting_ || added <= 0) {
        return;
    }
    const QString text = edit_->toPlainText();
    if (storedSize(text) <= kMaxTextLength) {
        return;
    }
    // As the edit control does: what goes over the limit is not inserted. Keep the longest start
    // of the insertion that still fits the file (a binary search; sizes grow with each character).
    const QString before = text.left(position);
    const QString inserted = text.mid(position, added);
    const QString after = text.mid(position + added);
    int keep = 0;
    int tooMany = added;
    // keep always fits and tooMany never does. For added 10: mid 5 fits, so keep is 5; mid 7 is
    // too big, so tooMany is 7; mid 6 fits, so keep is 6. The loop ends and units 6 to 9 of the
    // insertion are removed.
    while (tooMany - keep > 1) {
        const int mid = keep + (tooMany - keep) / 2;
        if (storedSize(before + inserted.left(mid) + after) <= kMaxTextLength) {
            keep = mid;
        } else {
            tooMany = mid;
        }
    }
    if (keep > 0 && inserted[keep - 1].isHighSurrogate()) {
        --keep;  // never half a character
    }
    // limiting_ keeps the removal from being checked again and from setting the modified flag.
    limiting_ = true;
    QTextCursor cursor(edit_->document());
    cursor.setPosition(position + keep);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    limiting_ = false;
    QApplication::beep();
}

void CPadView::setWordWrap(bool on) {
    if (on == wordWrap_) {
        return;
    }
    wordWrap_ = on;
    // Focus is given back when the editor had it before the mode change. The choice is stored in
    // TextDefaults for views opened later.
    const bool hadFocus = edit_->hasFocus();
    edit_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (hadFocus) {
        edit_->setFocus();
    }
    TextDefaults::current().wordWrap = on;
}

void CPadView::setTabStops(int dialogUnits) {
    tabStops_ = dialogUnits;
    applyTabStops();
}

void CPadView::setDisplayFont(const FontDesc& font) {
    displayFont_ = font;
    applyFont();
}

void CPadView::setPrinterFont(const FontDesc& font) {
    printerFont_ = font;
}

void CPadView::applyFont() {
    edit_->setFont(displayFont_.isSet() ? toQFont(displayFont_, logicalDpiY()) : defaultFont_);
    applyTabStops();
}

void CPadView::applyTabStops() {
    // Dialog units: 4 are one average character of the view's font.
    const QFontMetricsF fm(edit_->font());
    // For example, 32 dialog units with an average character 7 pixels wide gives 56 pixels, eight
    // characters. The distance is never below 1 pixel.
    edit_->setTabStopDistance(std::max(1.0, tabStops_ * fm.averageCharWidth() / 4.0));
}

FontDesc CPadView::printingFont() const {
    // The printer resolution is passed for both axes, beside the screen's horizontal and vertical
    // DPI.
    const int dpi = PrinterSetup::current().resolution();
    return textPrintingFont(printerFont_, displayFont_, logicalDpiX(), logicalDpiY(), dpi, dpi);
}

bool CPadView::findText(const QString& what, bool matchCase, bool forward) {
    // An empty search returns false without a beep. A non-empty one searches from the editor's
    // cursor and beeps when nothing is found.
    if (what.isEmpty()) {
        return false;
    }
    QTextDocument::FindFlags flags;
    if (matchCase) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (!forward) {
        flags |= QTextDocument::FindBackward;
    }
    if (!edit_->find(what, flags)) {
        QApplication::beep();
        return false;
    }
    return true;
}

int CPadView::replaceAll(const QString& what, const QString& with, bool matchCase) {
    if (what.isEmpty()) {
        return 0;
    }
    QTextDocument::FindFlags flags;
    if (matchCase) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    QTextCursor cursor(edit_->document());
    // One edit block makes one undo take back every replacement.
    cursor.beginEditBlock();
    int count = 0;
    QTextCursor found = edit_->document()->find(what, 0, flags);
    while (!found.isNull()) {
        found.insertText(with);
        ++count;
        // The search resumes after the inserted text, so a replacement that holds the search text
        // is not matched again. With "a" replaced by "aa", "aXa" becomes "aaXaa" and the count is
        // 2.
        found = edit_->document()->find(what, found.position(), flags);
    }
    cursor.endEditBlock();
    if (count == 0) {
        QApplication::beep();
    }
    return count;
}

void CPadView::onSetTabStops() {
    // The dialog works in characters and the view in dialog units: four units make one character,
    // so 32 units show as 8.
    CSetTabStops dialog(tabStops_ / 4, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    setTabStops(dialog.characters() * 4);
    TextDefaults::current().tabStops = tabStops_;
}

void CPadView::onSetFont() {
    const std::optional<QFont> chosen = FontChooser::choose(this, edit_->font(), false);
    if (!chosen) {
        return;
    }
    setDisplayFont(toFontDesc(*chosen, logicalDpiY()));
    TextDefaults::current().displayFont = displayFont_;
}

void CPadView::onSetPrinterFont() {
    const std::optional<FontDesc> chosen =
        FontChooser::choosePrinterFont(this, printerFont_, edit_->font());
    if (!chosen) {
        return;
    }
    printerFont_ = *chosen;
    TextDefaults::current().printerFont = printerFont_;
}

void CPadView::onMirrorDisplayFont() {
    // An unset printer font means the print follows the display font; onUpdateCommand shows this
    // state as the mirror command's check mark.
    printerFont_ = FontDesc{};
    TextDefaults::current().printerFont = FontDesc{};
}

void CPadView::onFind(bool replace) {
    // A view has at most one dialog; asking for the other kind closes and deletes the open one
    // first.
    if (find_ != nullptr && find_->isReplace() != replace) {
        find_->close();
        find_->deleteLater();
        find_ = nullptr;
    }
    if (find_ == nullptr) {
        find_ = new CFindReplaceDlg(*this, replace);
        find_->setAttribute(Qt::WA_DeleteOnClose);
    }
    find_->show();
    find_->raise();
    find_->activateWindow();
}

void CPadView::onFindNext() {
    const LastSearch& last = LastSearch::current();
    // With no earlier search, Find Next opens the Find dialog instead.
    if (last.what.isEmpty()) {
        onFind(false);
        return;
    }
    findText(last.what, last.matchCase, last.forward);
}

bool CPadView::onCommand(int id) {
    // Returns true for every command this view handles; false leaves the id to other handlers.
    switch (id) {
        case kWordWrap:
            setWordWrap(!wordWrap_);
            return true;
        case kSetTabStops:
            onSetTabStops();
            return true;
        case kSetFont:
            onSetFont();
            return true;
        case kSetPrinterFont:
            onSetPrinterFont();
            return true;
        case kMirrorDisplayFont:
            onMirrorDisplayFont();
            return true;
        case kPageSetup:
            CPageSetupDlg::run(this);
            return true;
        case cmd::EditFind:
            onFind(false);
            return true;
        case cmd::EditReplace:
            onFind(true);
            return true;
        case cmd::EditRepeat:
            onFindNext();
            return true;
        case cmd::EditSelectAll:
            edit_->selectAll();
            return true;
        case cmd::EditUndo:
            edit_->undo();
            return true;
        case cmd::EditCut:
            edit_->cut();
            return true;
        case cmd::EditCopy:
            edit_->copy();
            return true;
        case cmd::EditPaste:
            edit_->paste();
            return true;
        case cmd::EditClear:
            edit_->textCursor().removeSelectedText();
            return true;
        case cmd::FilePrint:
            PrintCommands::print(*printout(), document(), window());
            return true;
        case cmd::FilePrintPreview:
            PrintCommands::preview(*printout(), document(), window());
            return true;
        case cmd::FilePrintSetup:
            PrintCommands::printSetup(window());
            return true;
        default:
            return false;
    }
}

// Returning true claims the command. The commands listed last keep the state's defaults, while the
// others set enabled or checked from the editor and the fonts.
bool CPadView::onUpdateCommand(int id, CommandState& state) {
    const bool selection = edit_->textCursor().hasSelection();
    switch (id) {
        case kWordWrap:
            state.checked = wordWrap_;
            return true;
        case kSetPrinterFont:
            state.checked = printerFont_.isSet();
            return true;
        case kMirrorDisplayFont:
            state.checked = !printerFont_.isSet();
            return true;
        case cmd::EditUndo:
            state.enabled = edit_->document()->isUndoAvailable();
            return true;
        case cmd::EditCut:
        case cmd::EditCopy:
        case cmd::EditClear:
            state.enabled = selection;
            return true;
        case cmd::EditPaste:
            state.enabled = QApplication::clipboard()->mimeData() != nullptr &&
                            QApplication::clipboard()->mimeData()->hasText();
            return true;
        case kSetTabStops:
        case kSetFont:
        case kPageSetup:
        case cmd::EditFind:
        case cmd::EditReplace:
        case cmd::EditRepeat:
        case cmd::EditSelectAll:
        case cmd::FilePrint:
        case cmd::FilePrintPreview:
        case cmd::FilePrintSetup:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<TextPrintout> CPadView::printout() const {
    // A snapshot of the text and settings, so the printout does not depend on later edits. The
    // document is named by its path, or by its title while it has none.
    TextPrintSettings s;
    s.text = text();
    s.font = printerFont_;
    s.displayFont = displayFont_;
    s.screenDpiX = logicalDpiX();
    s.screenDpiY = logicalDpiY();
    s.tabStops = tabStops_;
    s.wordWrap = wordWrap_;
    s.pageSetup = PageSetupValues::current();
    if (const Document* doc = document()) {
        s.documentName = doc->pathName().isEmpty() ? doc->title() : doc->pathName();
    }
    s.selectionStart = edit_->textCursor().selectionStart();
    return std::make_unique<TextPrintout>(std::move(s));
}

bool CPadView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The right button brings the text window's frame to the top.
        if (ChildFrame* f = frame()) {
            if (QMdiArea* area = f->mdiArea()) {
                area->setActiveSubWindow(f);
            }
            f->raise();
        }
    } else if (watched == edit_ && event->type() == QEvent::Resize &&
               QApplication::overrideCursor() == nullptr) {
        // Re-laying out a long text takes a moment: the wait cursor until the event loop is back.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, [] { QApplication::restoreOverrideCursor(); });
    }
    // Events always go on to View::eventFilter; none is consumed here.
    return View::eventFilter(watched, event);
}

}  // namespace ledgerly
