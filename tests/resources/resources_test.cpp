// The resource tables are built from the command table. These tests hold the table to the rules
// the menus, keys, toolbar and help rely on, rather than repeat its values.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/document_kinds.h"
#include "platform/command_ids.h"
#include "platform/doc_template.h"
#include "resources/command_table.h"
#include "resources/help_index.h"
#include "resources/resources.h"

using namespace ledgerly;

namespace {

// Calls `visit` for every command item of a menu bar.
void forEachCommand(const std::vector<MenuItemSpec>& items,
                    const std::function<void(const MenuItemSpec&)>& visit) {
    // Recurses into popups and skips separators. Popup items themselves are never visited, only
    // the commands beneath them.
    for (const MenuItemSpec& m : items) {
        if (m.isPopup()) {
            forEachCommand(m.popup, visit);
        } else if (!m.isSeparator()) {
            visit(m);
        }
    }
}

// Every command id shown on any menu bar, at any depth.
std::set<int> commandsOfAllMenus() {
    std::set<int> ids;
    for (const auto& [menuId, bar] : ledgerlyResources().menus) {
        forEachCommand(bar, [&](const MenuItemSpec& m) { ids.insert(m.id); });
    }
    return ids;
}

// Every command id bound in any accelerator table.
std::set<int> boundCommands() {
    std::set<int> ids;
    for (const auto& [table, keys] : ledgerlyResources().accelerators) {
        for (const AccelSpec& a : keys) {
            ids.insert(a.id);
        }
    }
    return ids;
}

// The commands a key runs in one accelerator table.
std::multimap<QKeySequence, int> keysOf(int table) {
    // A multimap keeps every binding of a key; duplicate keys are checked separately with a plain
    // map.
    std::multimap<QKeySequence, int> keys;
    for (const AccelSpec& a : ledgerlyResources().accelerators.at(table)) {
        keys.emplace(a.key, a.id);
    }
    return keys;
}

// The program's windows: the frame with no document, then each kind as its template wires it.
struct Window {
    int menuId;
    int acceleratorId;
};
std::vector<Window> programWindows() {
    // The frame with no document uses one id for both its menu and its accelerators.
    std::vector<Window> windows = {{res::MainFrameId, res::MainFrameId}};
    for (auto make : {makeTextTemplate, makeTelephonesTemplate, makeGlossariesTemplate,
                      makeRemindersTemplate}) {
        // A template is built only to read its menu and accelerator ids, and is freed at the end
        // of each turn.
        std::unique_ptr<DocTemplate> t = make();
        windows.push_back({t->menuId(), t->acceleratorId()});
    }
    return windows;
}

}  // namespace

// Ids must be unique, and a keySends value must name a declared command. A command's prompt must
// be exactly the string stored under its id.
TEST(CommandTable, EveryMenuCommandIsDeclaredOnceWithItsPrompt) {
    std::set<int> ids;
    for (const CommandSpec& c : commandTable()) {
        EXPECT_TRUE(ids.insert(c.id).second) << "declared twice: " << c.id;
        if (c.keySends != 0) {
            EXPECT_NE(findCommand(c.keySends), nullptr) << c.id << " sends " << c.keySends;
        }
    }
    const ResourceSet& r = ledgerlyResources();
    for (const CommandSpec& c : commandTable()) {
        if (c.prompt != nullptr) {  // no other string of the table has the command's id
            EXPECT_EQ(r.string(c.id), QString::fromUtf8(c.prompt)) << c.id;
        }
    }
    for (int id : commandsOfAllMenus()) {
        const CommandSpec* c = findCommand(id);
        ASSERT_NE(c, nullptr) << "a menu shows undeclared command " << id;
        ASSERT_NE(c->text, nullptr) << id;
        // The menu text carries no tab, because the shortcut is kept in its own field.
        EXPECT_FALSE(QString::fromUtf8(c->text).contains('\t')) << id << ": the key has its field";
        // The first line of the string stored under the id is the prompt and must not be blank.
        EXPECT_FALSE(r.string(id).section('\n', 0, 0).trimmed().isEmpty())
            << id << " has no prompt";
    }
}

TEST(CommandTable, EachWindowBindsAKeyOnceAndAsItsMenuShows) {
    const ResourceSet& r = ledgerlyResources();
    for (const auto& [table, keys] : r.accelerators) {
        // Within one table a key may be bound only once.
        std::map<QKeySequence, int> seen;
        for (const AccelSpec& a : keys) {
            EXPECT_TRUE(seen.emplace(a.key, a.id).second)
                << "table " << table << " binds " << a.key.toString().toStdString() << " twice";
            EXPECT_NE(findCommand(a.id), nullptr) << a.id;
        }
    }
    for (const Window& w : programWindows()) {
        ASSERT_EQ(r.menus.count(w.menuId), 1u) << w.menuId;
        ASSERT_EQ(r.accelerators.count(w.acceleratorId), 1u) << w.acceleratorId;
        const std::multimap<QKeySequence, int> keys = keysOf(w.acceleratorId);
        // A menu item shows a shortcut only when its command declares a key, and then exactly that
        // key. A keyShownOnly key must be absent from the window's table. Any other shown key must
        // be bound there, to keySends when that is set and otherwise to the command itself.
        forEachCommand(r.menus.at(w.menuId), [&](const MenuItemSpec& m) {
            const CommandSpec* c = findCommand(m.id);
            if (c == nullptr || c->key == nullptr) {
                EXPECT_TRUE(m.shortcut.isEmpty()) << m.id;
                return;
            }
            EXPECT_EQ(m.shortcut, QKeySequence(QString::fromLatin1(c->key))) << m.id;
            const auto bound = keys.find(m.shortcut);
            const std::string where =
                "menu " + std::to_string(w.menuId) + ", " + m.shortcut.toString().toStdString();
            if (c->keyShownOnly) {
                EXPECT_EQ(bound, keys.end()) << where << ": the focused control takes this key";
            } else {
                ASSERT_NE(bound, keys.end()) << where << " is shown but not bound";
                EXPECT_EQ(bound->second, c->keySends != 0 ? c->keySends : c->id) << where;
            }
        });
    }
}

TEST(CommandTable, ToolbarButtonsHaveImagesTipsAndAnotherWayIn) {
    const ResourceSet& r = ledgerlyResources();
    // The toolbar has exactly one entry per slot. Entries of 0 are skipped as holding no command.
    EXPECT_EQ(r.toolbar.size(), static_cast<size_t>(res::ToolbarSlots));
    const std::set<int> menus = commandsOfAllMenus();
    const std::set<int> keys = boundCommands();
    for (int id : r.toolbar) {
        if (id == 0) {
            continue;
        }
        const CommandSpec* c = findCommand(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_NE(c->image, nullptr) << id;
        // The icon is drawn at 16 by 15 and must not be empty.
        EXPECT_FALSE(r.toolbarIcon(id).pixmap(16, 15).isNull()) << id;
        EXPECT_FALSE(r.string(id).isEmpty()) << id << " has no tip";
        // Whoever cannot use the mouse reaches the command from a menu or a key.
        EXPECT_TRUE(menus.count(id) != 0 || keys.count(id) != 0) << id;
    }
    // The reverse check: a command with an image must have a button.
    for (const CommandSpec& c : commandTable()) {
        if (c.image != nullptr) {
            EXPECT_NE(std::find(r.toolbar.begin(), r.toolbar.end(), c.id), r.toolbar.end())
                << c.id << " has an image but no button";
        }
    }
}

TEST(CommandTable, StaticRulesReachTheFrame) {
    const ResourceSet& r = ledgerlyResources();
    for (const CommandSpec& c : commandTable()) {
        // The frame's always-enabled set and the table's Always rule must agree in both
        // directions. Likewise the menu item's grayed flag must match the Grayed rule.
        EXPECT_EQ(r.alwaysEnabled.count(c.id) != 0, c.enabling == Enabling::Always) << c.id;
    }
    for (const auto& [menuId, bar] : r.menus) {
        forEachCommand(bar, [&](const MenuItemSpec& m) {
            EXPECT_EQ(m.grayed, findCommand(m.id)->enabling == Enabling::Grayed) << m.id;
        });
    }
}

// Context help on a menu item or a toolbar button opens the index of commands at the command's id.
TEST(CommandTable, HelpIndexHasOneEntryPerCommandAndLinksThatResolve) {
    // initResources is called before the generated page and the ":/help" files are read.
    initResources();
    const QString page = commandHelpPage();
    std::set<int> anchors;
    QRegularExpression anchor(QStringLiteral("<a name=\"(\\d+)\">"));
    // Each anchor's number must be a known command and appear once. Every command on a menu or
    // toolbar must then have its anchor.
    for (const QRegularExpressionMatch& m : anchor.globalMatch(page)) {
        const int id = m.captured(1).toInt();
        EXPECT_TRUE(anchors.insert(id).second) << "two entries for " << id;
        EXPECT_NE(findCommand(id), nullptr) << "the index names unknown command " << id;
    }
    std::set<int> shown = commandsOfAllMenus();
    for (int id : ledgerlyResources().toolbar) {
        if (id != 0) {
            shown.insert(id);
        }
    }
    for (int id : shown) {
        EXPECT_EQ(anchors.count(id), 1u) << id << " has no entry";
    }

    // Links between the help pages, the generated one included, name pages that exist.
    std::map<QString, QString> pages = {{QStringLiteral("commands.html"), page}};
    // Pages are keyed by bare file name, which is also the form the links use.
    for (QDirIterator it(QStringLiteral(":/help")); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        pages[QFileInfo(f.fileName()).fileName()] = QString::fromUtf8(f.readAll());
    }
    // There must be at least one page besides the generated one.
    ASSERT_GT(pages.size(), 1u);
    // The capture stops at a quote or '#', so "commands.html#57" is checked as "commands.html".
    QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    for (const auto& [name, html] : pages) {
        for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
            EXPECT_EQ(pages.count(m.captured(1)), 1u)
                << name.toStdString() << " links to " << m.captured(1).toStdString();
        }
    }
}

TEST(Resources, DocumentStrings) {
    const ResourceSet& r = ledgerlyResources();
    // The kind strings are parsed into their named fields, and a few of those fields are compared
    // with their expected text.
    DocString text = DocString::parse(r.string(res::TextKindId));
    EXPECT_EQ(text.docName, "Text: Untitled");
    EXPECT_EQ(text.fileNewName, "TEXT Document");
    EXPECT_EQ(DocString::parse(r.string(res::GlossariesKindId)).filterName,
              "Glossary  Files (*.gls)");
    EXPECT_EQ(DocString::parse(r.string(res::RemindersKindId)).fileTypeName, "Reminder File Type");
    EXPECT_EQ(r.string(res::StrVersion), "1.0");
}

// Within one menu (the menu bar included) each Alt letter opens one item; the only pair allowed
// is the text window's Data menu, whose "&Find..." and "Set &Font..." are given texts.
TEST(Resources, NoMenuOffersOneAltLetterTwice) {
    QStringList clashes;
    // Checks one item list, then recurses into each popup with its path added. A clash is reported
    // as "path: first text / second text".
    std::function<void(const QString&, const std::vector<MenuItemSpec>&)> check =
        [&](const QString& where, const std::vector<MenuItemSpec>& items) {
            std::map<QKeySequence, QString> seen;
            for (const MenuItemSpec& m : items) {
                const QKeySequence key = QKeySequence::mnemonic(m.text);
                // Items with no mnemonic give an empty key and are never counted as clashes.
                if (!key.isEmpty() && !seen.emplace(key, m.text).second) {
                    clashes << where + ": " + seen[key] + " / " + m.text;
                }
                if (m.isPopup()) {
                    check(where + " > " + m.text, m.popup);
                }
            }
        };
    // Menu bars are named by their id, so the one clash allowed, in menu 2's Data popup, reads "2
    // > Data".
    for (const auto& [id, bar] : ledgerlyResources().menus) {
        check(QString::number(id), bar);
    }
    EXPECT_EQ(clashes, QStringList{"2 > Data: &Find... / Set &Font..."});
}
