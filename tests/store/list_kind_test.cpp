// A list kind of its own, built from the shared pieces only: a word list with a document, a
// table layout and a window without dialogs.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <optional>

#include "file_helpers.h"
#include "plain_list_doc.h"
#include "platform/message_box.h"
#include "store/list_doc.h"
#include "store/list_window.h"
#include "store/record_list_box.h"
#include "store/status_counts.h"
#include "test_env.h"

namespace ledgerly {
namespace {

// Field indexes 0 and 1 are the ones assign, assignInt and text use below.
constexpr TableField kFields[] = {{"WORD", 'C', 20}, {"RECID", 'N', 12}};
// Two tags, as a reminder table has.
constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}, {"WORD_TAG", "UPPER(WORD)"}};
constexpr TableLayout kLayout{kFields, kTags, "word list table"};

// The document adds nothing to what every list document keeps.
class WordDoc : public test::PlainListDoc {
public:
    // The glossary kind gives this document the DTG and DGX working names.
    WordDoc() : PlainListDoc(kGlossaryKind) {}
};

class WordWindow : public ListWindow {
public:
    explicit WordWindow(WordDoc* doc) : ListWindow(doc), doc_(doc) {
        (new QVBoxLayout(this))->addWidget(new RecordListBox(this));
        setList(findChild<RecordListBox*>());
        // The table is opened on the document's working pair, so the document must already have
        // its working copy.
        table_.emplace(kLayout, doc->workingTablePath(), doc->workingIndexPath(), "Words.gls");
        // startList fills from the table into the list set above, so setList and the table must
        // come first.
        startList();
    }
    void add(const std::string& word) {
        // Each word takes the next record id from the document, so after four adds the saved next
        // id is 5.
        const std::int32_t recId = doc_->takeNextRecordId();
        ASSERT_TRUE(
            table_->append([&](ListRecord& r) { r.assign(0, word), r.assignInt(1, recId); }).ok());
        // recordAppended, refillAfterChange and refresh are the steps the shared window needs
        // after an append; together they leave the list sorted by word.
        recordAppended();
        refillAfterChange();
        refresh();
    }
    void find(const std::string& query) {
        // listFound takes the query and a callback; an empty callback is enough here.
        listFound(query, [] {});
    }
    using ListWindow::deleteRow;
    using ListWindow::toggleList;
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) {
            out << list()->itemText(i);
        }
        return out;
    }
    std::string shown;

protected:
    ListTable* listTable() override { return &*table_; }
    ListOrder listOrder() const override {
        // Orders the list by WORD, reading the key from field 0.
        return {"WORD", true, [](const ListRecord& r) { return r.text(0); }};
    }
    // Keeps the displayed word in shown, so the test can see which record the window shows.
    void showRecord(const ListRecord& r) override { shown = r.text(0); }
    void clearRecord() override { shown.clear(); }

private:
    WordDoc* doc_;
    std::optional<ListTable> table_;
};

TEST(ListKind, AddFindDeleteSaveAndReopenThroughTheSharedCode) {
    ScopedMessageAnswer unexpected(MessageBox::IdOk);
    const QString path = QString::fromStdString(test::freshDir("words") + "/Words.gls");
    auto* doc = new WordDoc;
    ASSERT_TRUE(doc->onNewDocument());
    auto* window = new WordWindow(doc);
    for (const char* w : {"pear", "apple", "plum", "banana"}) {
        window->add(w);
    }
    EXPECT_EQ(window->lines(), QStringList({"apple", "banana", "pear", "plum"}));
    EXPECT_EQ(statusCounts().fileCount, 4);
    EXPECT_TRUE(doc->printEnabled());

    // Only the words starting with p match, and the first match becomes the shown record.
    window->find("WORD = 'p'");
    EXPECT_EQ(window->lines(), QStringList({"pear", "plum"}));
    EXPECT_EQ(window->foundCount(), 2);
    EXPECT_EQ(window->shown, "pear");
    window->deleteRow(0);  // pear; plum moves up a record
    EXPECT_EQ(window->shown, "plum");
    // Back to the full list, now without pear.
    window->toggleList();
    EXPECT_EQ(window->lines(), QStringList({"apple", "banana", "plum"}));
    // The status counts agree with the three remaining words.
    EXPECT_EQ(statusCounts(), (StatusCounts{3, 3}));

    ASSERT_TRUE(doc->doSave(path));
    delete window;
    doc->onCloseDocument();
    auto* back = new WordDoc;
    ASSERT_TRUE(back->onOpenDocument(path));
    window = new WordWindow(back);
    EXPECT_EQ(window->lines(), QStringList({"apple", "banana", "plum"}));
    // Four ids were taken, so the next one is 5, kept through save and reopen.
    EXPECT_EQ(back->nextRecordId(), 5);
    delete window;
    back->onCloseDocument();
    // No message box was raised at any step.
    EXPECT_TRUE(unexpected.asked().empty());
}

}  // namespace
}  // namespace ledgerly
