// The text document and view in a real frame, driven headless: opening and saving, word wrap,
// tab stops, fonts, the limit, find and replace, preview and printing to PDF.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/program_settings.h"
#include "platform/framework.h"
#include "platform/print/font_scale.h"
#include "platform/print/preview_window.h"
#include "platform/print/print_commands.h"
#include "test_env.h"
#include "text/pad_doc.h"
#include "text/pad_view.h"
#include "text/set_tab_stops_dlg.h"
#include "text/text_defaults.h"

using namespace ledgerly;

namespace {

// Each test starts from default TextDefaults and an emptied "pad" folder, with an Application
// whose ini file lives there, one text document template, and a shown MainFrame that the views
// open in.
class PadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TextDefaults::current() = TextDefaults{};
        dir_ = QString::fromStdString(test::freshDir("pad"));
        app_ = std::make_unique<Application>("Ledgerly", dir_ + "/ledgerly.ini");
        app_->addDocTemplate(std::make_unique<DocTemplate>(
            2, "\nText: Untitled\nTEXT Document\nText Files (*.txt)\n.txt\nTextFileType\nText",
            [] { return new CPadDoc; }, [](Document* d) { return new CPadView(d); }));
        // Menu resources 1 and 2 hold only an empty File submenu.
        res_.menus[1] = {MenuItemSpec::submenu("&File", {})};
        res_.menus[2] = {MenuItemSpec::submenu("&File", {})};
        frame_ = new MainFrame(res_);
        frame_->show();
    }
    // While closing the frame, message boxes are answered with No, so a modified document from a
    // test does not stop the close.
    void TearDown() override {
        ScopedMessageAnswer no(MessageBox::IdNo);
        frame_->close();
        delete frame_;
        // Objects queued for deleteLater are destroyed here, before the Application they belong to
        // goes.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
        // Reset again because commands run in the tests, such as word wrap and font choices,
        // change the shared defaults.
        TextDefaults::current() = TextDefaults{};
    }
    // An empty path makes a new untitled document; a refused file gives nullptr.
    CPadDoc* open(const QString& path = {}) {
        return static_cast<CPadDoc*>(app_->docTemplates()[0]->openDocumentFile(path));
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dir_ + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The open is not checked, so a missing file reads as empty.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    ResourceSet res_;  // the frame keeps a reference
    QString dir_;
    std::unique_ptr<Application> app_;
    MainFrame* frame_ = nullptr;
};

QString numberedLines(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    return lines.join('\n');
}

}  // namespace

TEST_F(PadFixture, OpensAndSavesOddFilesByteForByteAndEditsKeepTheLineEnds) {
    // A NUL byte, a lone CR, a single 0xE9 byte and a CR LF pair; the size minus one drops only
    // the terminating NUL, and the length-taking constructor keeps the embedded one.
    static const char kOdd[] = "nul\0and\rlone CR \xe9\r\nend";
    const QByteArray odd(kOdd, sizeof kOdd - 1);
    const QString path = writeFile("odd.txt", odd);
    CPadDoc* doc = open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->isModified());
    // Saving without edits must write back exactly the bytes that were read.
    ASSERT_TRUE(doc->onSaveDocument(path));
    EXPECT_EQ(readFile(path), odd);

    const QString lf = writeFile("lf.txt", "one\ntwo\n");
    CPadDoc* lfDoc = open(lf);
    ASSERT_NE(lfDoc, nullptr);
    // appendPlainText adds a new paragraph after the empty last line, so the saved file gets
    // "\n\nthree" and keeps its LF line ends.
    lfDoc->padView()->editor()->appendPlainText("three");
    EXPECT_TRUE(lfDoc->isModified());
    ASSERT_TRUE(lfDoc->doFileSave());
    EXPECT_EQ(readFile(lf), "one\ntwo\n\nthree");
    EXPECT_FALSE(lfDoc->isModified());
}

TEST_F(PadFixture, AFileOverTheLimitIsRefusedWithTheMessage) {
    ScopedMessageAnswer ok(MessageBox::IdOk);
    // 43009 bytes are refused with a single message, and 43008 bytes open, so 43008 is the largest
    // file accepted.
    const QString path = writeFile("big.txt", QByteArray(43009, 'x'));
    EXPECT_EQ(open(path), nullptr);
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].text, "The file is too large to open.");
    // The refused document is deleted later, so posted deletions are flushed before the document
    // list is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app_->documents().empty());
    EXPECT_NE(open(writeFile("max.txt", QByteArray(43008, 'x'))), nullptr);
}

TEST_F(PadFixture, TypingStopsAtTheLimit) {
    CPadView* view = open()->padView();
    // Two characters short of the limit, typing "bcdef" keeps only "bc".
    view->setText(QString(kMaxTextLength - 2, 'a'));
    view->editor()->moveCursor(QTextCursor::End);
    view->editor()->insertPlainText("bcdef");
    EXPECT_EQ(view->text().size(), kMaxTextLength);
    EXPECT_TRUE(view->text().endsWith("abc"));
}

// The limit counts the file's bytes: CR LF line ends and UTF-8 letters take two, a letter of a
// Windows-1252 file one. Whatever typing leaves in the editor saves to a file that reopens.
TEST_F(PadFixture, TypingStopsWhereTheFileWouldPassTheLimit) {
    // The fill leaves room for three more bytes. "\n\n" is two CR LF pairs, so one fits; é takes
    // two bytes in UTF-8, so one fits; the four-byte emoji does not fit. The file ending in a lone
    // 0xE9 byte is read as Windows-1252, leaving two bytes, so two é fit and the x does not.
    const QByteArray fill(kMaxTextLength - 3, 'a');
    struct Case {
        QByteArray file;  // empty: a new document (UTF-8, CR LF)
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {{}, "\n\n", "\n"},
        {{}, "\u00e9\u00e9\u00e9", "\u00e9"},
        {{}, "\U0001F600", ""},  // four bytes do not fit in three
        {fill + "\xe9", "\u00e9\u00e9x", "\u00e9\u00e9"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        CPadDoc* doc =
            c.file.isEmpty() ? open() : open(writeFile(QString("in%1.txt").arg(n), c.file));
        ASSERT_NE(doc, nullptr);
        CPadView* view = doc->padView();
        // A new document starts from the fill; an opened file starts from the text it was read as.
        const QString start = c.file.isEmpty() ? QString(fill) : view->text();
        view->setText(start);
        view->editor()->moveCursor(QTextCursor::End);
        view->editor()->insertPlainText(c.typed);
        EXPECT_EQ(view->text(), start + c.kept);
        const QString saved = dir_ + QString("/out%1.txt").arg(n++);
        ASSERT_TRUE(doc->onSaveDocument(saved));
        // Reading the saved file back proves that what the limit left in the editor still reopens
        // as the same text.
        TextFileContent reread;
        EXPECT_TRUE(readTextFile(saved, reread).ok());
        EXPECT_EQ(reread.text, view->text());
    }
}

TEST_F(PadFixture, WordWrapTwiceReturnsToTheFirstState) {
    CPadView* view = open()->padView();
    view->setText("some text\twith a tab");
    view->setTabStops(16);
    view->setDisplayFont(FontDesc{.height = -20, .faceName = "Courier New"});
    view->editor()->setFocus();
    const QFont font = view->editor()->font();
    const qreal tabs = view->editor()->tabStopDistance();
    // Each toggle goes through the frame's command routing and must change the view, the shared
    // defaults and the checked state of the command together.
    for (bool expected : {true, false}) {
        ASSERT_TRUE(frame_->routeCommand(CPadView::kWordWrap));
        EXPECT_EQ(view->wordWrap(), expected);
        EXPECT_EQ(TextDefaults::current().wordWrap, expected);
        CommandState state;
        view->onUpdateCommand(CPadView::kWordWrap, state);
        EXPECT_EQ(state.checked, expected);
    }
    // After two toggles wrapping is off again, and the text, font and tab distance have not
    // changed.
    EXPECT_EQ(view->editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view->text(), "some text\twith a tab");
    EXPECT_EQ(view->editor()->font(), font);
    EXPECT_EQ(view->editor()->tabStopDistance(), tabs);
    // An offscreen run may have no focused widget at all, so that case passes too.
    EXPECT_TRUE(view->editor()->hasFocus() || !QApplication::focusWidget());
}

TEST_F(PadFixture, TabStopsFourReopenAsFourAndStoreSixteen) {
    ProgramSettings& settings = ProgramSettings::current();
    settings.loadTextSettings(app_->profile());
    settings.loadPageSetup(app_->profile());
    CPadView* view = open()->padView();
    QStringList shown;
    // The dialog is modal, so its handling is queued with a zero timer before the command runs,
    // and it fires inside the dialog's own loop.
    auto answer = [&](const QString& typed) {
        QTimer::singleShot(0, [&, typed] {
            auto* dialog = qobject_cast<CSetTabStops*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>("1004");
            shown << edit->text();
            edit->setText(typed);
            dialog->findChild<QPushButton*>("1")->click();
        });
        frame_->routeCommand(CPadView::kSetTabStops);
    };
    answer("4");
    answer("4");
    // After typing 4 the dialog shows 4 again, while the view holds 16, four times the typed
    // count, and 16 is what the settings file stores.
    EXPECT_EQ(shown, (QStringList{"8", "4"}));
    EXPECT_EQ(view->tabStops(), 16);
    settings.savePageSetup(app_->profile());
    settings.saveTextSettings(app_->profile());
    EXPECT_EQ(app_->profile().readInt("Settings", "TabStops", 0), 16);
    // Only changed values are written, so the word wrap and page header keys stay out of the file.
    EXPECT_FALSE(app_->profile().hasKey("Settings", "WordWrap")) << "unchanged values stay out";
    EXPECT_FALSE(app_->profile().hasKey("PageSetup", "Header"));
}

TEST_F(PadFixture, MirrorDisplayFontMakesTheNextWindowPrintWithItsDisplayFont) {
    // The chooser is replaced so no font dialog appears; it returns Courier New at 30 pixels.
    CPadView::setFontChooser([](QWidget*, const QFont&, bool) {
        QFont f("Courier New");
        f.setPixelSize(30);
        return std::optional<QFont>(f);
    });
    CPadView* first = open()->padView();
    frame_->routeCommand(CPadView::kSetPrinterFont);
    EXPECT_EQ(first->printerFont().faceName, "Courier New");
    // The pixel height is scaled from the screen's dpi to 300, so at 96 dpi -30 becomes about -94.
    EXPECT_EQ(first->printerFont().height, mulDiv(-30, 300, first->logicalDpiY()));
    CommandState checked;
    first->onUpdateCommand(CPadView::kSetPrinterFont, checked);
    EXPECT_TRUE(checked.checked);

    // Mirroring clears the stored printer font. The second window, opened after Arial is made the
    // display default, then prints with that font, scaled the same way.
    frame_->routeCommand(CPadView::kMirrorDisplayFont);
    EXPECT_FALSE(TextDefaults::current().printerFont.isSet());
    TextDefaults::current().displayFont = FontDesc{.height = -16, .faceName = "Arial"};
    CPadView* second = open()->padView();
    CommandState state;
    second->onUpdateCommand(CPadView::kSetPrinterFont, state);
    EXPECT_FALSE(state.checked);
    second->onUpdateCommand(CPadView::kMirrorDisplayFont, state);
    EXPECT_TRUE(state.checked);
    const FontDesc printing = second->printingFont();
    EXPECT_EQ(printing.faceName, "Arial");
    EXPECT_EQ(printing.height, mulDiv(-16, 300, second->logicalDpiY()));
    // The real chooser is restored so later tests do not get this one.
    CPadView::setFontChooser({});
}

TEST_F(PadFixture, FindAndReplace) {
    CPadView* view = open()->padView();
    view->setText("Alpha beta alpha gamma");
    // The first search matches "Alpha" at 0 even though the case differs. The next one moves on
    // from that selection to 11, and a third finds nothing because it does not wrap to the start.
    EXPECT_TRUE(view->findText("alpha", false, true));
    EXPECT_EQ(view->editor()->textCursor().selectionStart(), 0);
    EXPECT_TRUE(view->findText("alpha", true, true));
    EXPECT_EQ(view->editor()->textCursor().selectionStart(), 11);
    EXPECT_FALSE(view->findText("alpha", true, true)) << "nothing after the last one";
    // With false the replacement matches both spellings, which gives a count of 2.
    EXPECT_EQ(view->replaceAll("ALPHA", "x", false), 2);
    EXPECT_EQ(view->text(), "x beta x gamma");
    frame_->routeCommand(cmd::EditSelectAll);
    EXPECT_EQ(view->editor()->textCursor().selectedText(), view->text());
}

TEST_F(PadFixture, PreviewOfAThreePageTextOpensOnThePageOfTheCaret) {
    CPadView* view = open()->padView();
    view->setText(numberedLines(150));
    int shownPage = 0;
    int pages = 0;
    // The watcher records the page shown first, then steps to the last page to count them.
    PrintCommands::setPreviewWatcher([&](PreviewWindow& w) {
        shownPage = w.currentPage();
        while (w.canGoNext()) {
            w.nextPage();
        }
        pages = w.currentPage();
    });
    QTextCursor cursor = view->editor()->textCursor();
    cursor.setPosition(int(view->text().indexOf("line 75")));
    view->editor()->setTextCursor(cursor);
    frame_->routeCommand(cmd::FilePrintPreview);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(shownPage, 2);
    PrintCommands::setPreviewWatcher({});
}

TEST_F(PadFixture, PrintsToAPdfWithHeaderAndFooter) {
    const QString path = writeFile("notes.txt", "first line\r\nsecond line\r\n");
    CPadDoc* doc = open(path);
    ASSERT_NE(doc, nullptr);
    const QString pdf = dir_ + "/notes.pdf";
    QString suggested;
    // The first answer only records the file name that the printer suggests, then cancels.
    PrintCommands::setDialogAnswerer([&](QPrinter& printer, PrintInfo&) {
        suggested = printer.outputFileName();
        return false;
    });
    frame_->routeCommand(cmd::FilePrint);
    EXPECT_EQ(suggested, pdf) << "the built-in printer suggests a PDF beside the document";
    EXPECT_FALSE(QFile::exists(pdf)) << "cancelled";
    PrintCommands::setDialogAnswerer([&](QPrinter& printer, PrintInfo&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    frame_->routeCommand(cmd::FilePrint);
    PrintCommands::setDialogAnswerer({});
    // Text from pdftotext is matched with printedPathLine, because a long path can be cut off at
    // the page edge.
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(test::printedPathLine(text, "File: ", path)) << text.toStdString();
    EXPECT_TRUE(text.contains("Page: 1"));
    EXPECT_TRUE(text.contains("second line"));
    // Printing does not mark the document as modified.
    EXPECT_FALSE(doc->isModified());
}

TEST_F(PadFixture, TheRightButtonBringsTheTextWindowToTheTop) {
    CPadView* first = open()->padView();
    CPadView* second = open()->padView();
    EXPECT_EQ(frame_->activeView(), second);
    // A right-button press in the first editor makes that view the active one again.
    QTest::mousePress(first->editor()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(frame_->activeView(), first);
}

TEST_F(PadFixture, FindDialogSearchesAndFindNextRepeatsTheLastSearch) {
    CPadView* view = open()->padView();
    view->setText("one two one two one");
    frame_->routeCommand(cmd::EditFind);
    // The find dialog is a child of the view. Button 2 closes it, and EditRepeat then searches for
    // "two" again from the current selection, which lands at 12.
    auto* dialog = view->findChild<QDialog*>("findDialog");
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("findWhat")->setText("two");
    dialog->findChild<QPushButton*>("findNext")->click();
    EXPECT_EQ(view->editor()->textCursor().selectionStart(), 4);
    dialog->findChild<QPushButton*>("2")->click();
    frame_->routeCommand(cmd::EditRepeat);
    EXPECT_EQ(view->editor()->textCursor().selectionStart(), 12);

    frame_->routeCommand(cmd::EditReplace);
    auto* replace = view->findChild<QDialog*>("replaceDialog");
    ASSERT_NE(replace, nullptr);
    replace->findChild<QLineEdit*>("findWhat")->setText("one");
    replace->findChild<QLineEdit*>("replaceWith")->setText("1");
    replace->findChild<QPushButton*>("replaceAll")->click();
    EXPECT_EQ(view->text(), "1 two 1 two 1");
    // Replace All goes through the document, so the document counts as modified.
    EXPECT_TRUE(view->document()->isModified());
}
