/*
 * Checks the built-in resource set: each accelerator table binds the listed keys to the listed
 * command ids and binds no key twice, the five menus carry the expected texts and Alt letters, the
 * document strings parse into their fields, and each toolbar button has an icon. Two helpers look
 * up a key in an accelerator table and an id in nested menus.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>

#include "platform/command_ids.h"
#include "platform/doc_template.h"
#include "resources/resources.h"

using namespace ledgerly;

namespace {
int keyOf(int table, const char* key) {
    // at() throws for an unknown table, which fails the test.
    for (const AccelSpec& a : ledgerlyResources().accelerators.at(table)) {
        if (a.key == QKeySequence(key)) {
            return a.id;
        }
    }
    // 0 for an unbound key, which never equals an expected id.
    return 0;
}

// Depth first, in menu order. A popup entry never matches, but its items are searched, and the
// first match is returned.
const MenuItemSpec* find(const std::vector<MenuItemSpec>& items, int id) {
    for (const MenuItemSpec& m : items) {
        if (m.id == id && !m.isPopup()) {
            return &m;
        }
        if (const MenuItemSpec* inner = find(m.popup, id)) {
            return inner;
        }
    }
    return nullptr;
}
}  // namespace

TEST(Resources, KeysDoWhatTheirMenuTextsSay) {
    struct Case {
        int table;
        const char* key;
        int id;
    } cases[] = {{1, "Ctrl+P", cmd::FilePrint},
                 {3, "Ctrl+P", 32773},
                 {4, "Ctrl+P", 32773},
                 {5, "Ctrl+P", 32773},
                 {5, "Ctrl+I", 32802},
                 {5, "Ctrl+G", 32794},
                 {5, "Ctrl+H", 32795},
                 {3, "Ctrl+U", 32820},
                 {4, "Ctrl+U", 32819},
                 {5, "Ctrl+U", 32821},
                 {3, "Ctrl+H", 32780},
                 {1, "Shift+F1", 57668},
                 {1, "F4", 57602},
                 {3, "Ctrl+V", 32782},
                 {4, "Ctrl+G", 32786}};
    for (const Case& c : cases) {
        EXPECT_EQ(keyOf(c.table, c.key), c.id) << c.table << " " << c.key;
    }
    // No table binds one key twice.
    for (const auto& [table, keys] : ledgerlyResources().accelerators) {
        // Compares every pair in each table, so a key bound twice is reported once per pair.
        for (size_t i = 0; i < keys.size(); ++i) {
            for (size_t j = i + 1; j < keys.size(); ++j) {
                EXPECT_NE(keys[i].key, keys[j].key)
                    << table << " " << keys[i].key.toString().toStdString();
            }
        }
    }
}

TEST(Resources, MenusCarryTheirTexts) {
    const auto& menus = ledgerlyResources().menus;
    // Menus are keyed 1 to 5, as the at() calls here assume.
    ASSERT_EQ(menus.size(), 5u);
    EXPECT_EQ(menus.at(1).size(), 3u);
    EXPECT_EQ(menus.at(5).size(), 8u);
    // The trailing blank in the text is expected.
    EXPECT_EQ(menus.at(5)[4].text, "ToDo ");
    EXPECT_EQ(find(menus.at(1), 57616)->text, "Recent File");
    EXPECT_TRUE(find(menus.at(1), 57616)->grayed);
    EXPECT_EQ(find(menus.at(2), 57607)->text, "&Print...\tCtrl+P");
    EXPECT_EQ(find(menus.at(5), 32798)->text, "Delete \tCtrl+B");
    EXPECT_EQ(find(menus.at(3), 32782)->text, "Compact Directory\tCtrl+V");
    // Menus 2 to 5 each end with &Help and hold ids 57651 and 32769 at some depth.
    for (int m = 2; m <= 5; ++m) {
        EXPECT_EQ(menus.at(m).back().text, "&Help");
        EXPECT_NE(find(menus.at(m), 57651), nullptr);
        EXPECT_NE(find(menus.at(m), 32769), nullptr);
    }
}

TEST(Resources, DocumentStringsAndToolbar) {
    const ResourceSet& r = ledgerlyResources();
    DocString text = DocString::parse(r.string(2));
    EXPECT_EQ(text.docName, "Text: Untitled");
    EXPECT_EQ(text.fileNewName, "TEXT Document");
    EXPECT_EQ(DocString::parse(r.string(4)).filterName, "Glossary  Files (*.gls)");
    EXPECT_EQ(DocString::parse(r.string(5)).fileTypeName, "Reminder File Type");
    EXPECT_EQ(r.toolbar.size(), 17u);
    EXPECT_EQ(r.toolbar[16], 57668);
    // Section 0 is the text before the first newline.
    EXPECT_EQ(r.string(57600).section('\n', 0, 0), "Create a new document");
    EXPECT_EQ(r.string(1013), "1.0");
    for (int id : r.toolbar) {
        // Entries with id 0 are skipped in the icon check.
        if (id != 0) {
            EXPECT_FALSE(r.toolbarIcon(id).pixmap(16, 15).isNull()) << id;
        }
    }
}

// Within one menu (the menu bar included) each Alt letter opens one item; the only pair allowed
// is the text window's Data menu, whose "&Find..." and "Set &Font..." are given texts.
TEST(Resources, NoMenuOffersOneAltLetterTwice) {
    QStringList clashes;
    // A std::function, so that the lambda can call itself for each popup.
    std::function<void(const QString&, const std::vector<MenuItemSpec>&)> check =
        [&](const QString& where, const std::vector<MenuItemSpec>& items) {
            // seen is local to each call, so a letter may repeat across different item lists but
            // not within one.
            std::map<QKeySequence, QString> seen;
            for (const MenuItemSpec& m : items) {
                // mnemonic() is empty for a text with no & letter, and such items are skipped.
                const QKeySequence key = QKeySequence::mnemonic(m.text);
                if (!key.isEmpty() && !seen.emplace(key, m.text).second) {
                    // emplace failed, so seen[key] still holds the earlier text with this letter.
                    clashes << where + ": " + seen[key] + " / " + m.text;
                }
                if (m.isPopup()) {
                    check(where + " > " + m.text, m.popup);
                }
            }
        };
    for (const auto& [id, bar] : ledgerlyResources().menus) {
        check(QString::number(id), bar);
    }
    // Exactly one clash is allowed.
    EXPECT_EQ(clashes, QStringList{"2 > Data: &Find... / Set &Font..."});
}
