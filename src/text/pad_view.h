#pragma once
// CPadView: the text view, a plain-text editor with the text window's choices: display font,
// printer font, word wrap and tab stops, find and replace, and the text printout with its header
// and footer. New views start from the program-wide defaults and the commands update them.
#include <QFont>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/font_desc.h"
#include "platform/view.h"

namespace ledgerly {

class CFindReplaceDlg;
class TextPrintout;

class CPadView : public View {
    Q_OBJECT

public:
    static constexpr int kWordWrap = 1006;
    static constexpr int kSetTabStops = 1005;
    static constexpr int kSetFont = 1004;
    static constexpr int kSetPrinterFont = 32770;
    static constexpr int kMirrorDisplayFont = 104;

    explicit CPadView(Document* document, QWidget* parent = nullptr);
    ~CPadView() override;

    QPlainTextEdit* editor() const { return edit_; }
    QString text() const;
    // Replaces the whole text (cut to the limit); the undo history starts afresh.
    void setText(const QString& text);

    bool wordWrap() const { return wordWrap_; }
    // Switches word wrap, keeping text, font, tab stops, selection and focus; the new state becomes
    // the program-wide default.
    void setWordWrap(bool on);
    int tabStops() const { return tabStops_; }  // dialog units
    void setTabStops(int dialogUnits);
    FontDesc displayFont() const { return displayFont_; }  // screen pixels; height 0: none
    void setDisplayFont(const FontDesc& font);
    FontDesc printerFont() const { return printerFont_; }  // printer dots; height 0: none
    void setPrinterFont(const FontDesc& font);
    // The font printing uses now, in printer units.
    FontDesc printingFont() const;

    // The editor's search: from the selection forward (or backward); wraps around never. Returns
    // false (and beeps) when nothing is found.
    bool findText(const QString& what, bool matchCase, bool forward);
    int replaceAll(const QString& what, const QString& with, bool matchCase);

    QString helpTopic() const override { return QStringLiteral("text"); }

    bool onCommand(int id) override;
    bool onUpdateCommand(int id, CommandState& state) override;

    // The printout of the text as it stands, with the view's fonts, tabs and wrap and the
    // program's page set-up; print, preview and PDF output run it.
    std::unique_ptr<TextPrintout> printout() const;

    // The font dialog seam: given the starting font, returns the chosen one or nothing on Cancel.
    // By default QFontDialog; tests answer it.
    using FontDialog = std::function<std::optional<QFont>(QWidget*, const QFont&, bool printer)>;
    static FontDialog setFontChooser(FontDialog chooser);

    static FontDesc toFontDesc(const QFont& font, int dpiY);
    static QFont toQFont(const FontDesc& font, int dpiY);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSetTabStops();
    void onSetFont();
    void onSetPrinterFont();
    void onMirrorDisplayFont();
    void onFind(bool replace);
    void onFindNext();
    void applyFont();
    void applyTabStops();
    void enforceLimit(int position, int added);
    qsizetype storedSize(const QString& text) const;

    QPlainTextEdit* edit_;
    bool wordWrap_ = false;
    int tabStops_ = 32;
    FontDesc displayFont_;
    FontDesc printerFont_;
    QFont defaultFont_;
    bool limiting_ = false;
    QPointer<CFindReplaceDlg> find_;  // closing the dialog deletes it
};

}  // namespace ledgerly
