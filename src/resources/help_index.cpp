/*
 * Builds the HTML help page that lists the program's commands, from the resource set's menus,
 * toolbar and accelerator tables and from the command table. commandHelpPage first works out what
 * every window offers: the frame menu's commands plus those all four kind menus share. It then
 * writes an "Every window" section, one section per kind for the remaining commands, and a
 * "Toolbar and keys" section for commands reached only that way. walk flattens nested menus into
 * "File > Print" paths. Page appends HTML, keeps at most one definition list open, and anchors
 * only a command's first entry, which also tells later sections whether the command is listed
 * already.
 */
#include "resources/help_index.h"

#include <QKeySequence>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <set>

#include "resources/command_table.h"
#include "resources/resources.h"

namespace ledgerly {

namespace {

using Items = std::vector<MenuItemSpec>;

struct KindSection {
    int menuId;
    const char* title;
};
// Every document window's menu, in the order the help index lists them.
constexpr KindSection kKinds[] = {{res::TextKindId, "Text windows"},
                                  {res::TelephonesKindId, "Telephone directories"},
                                  {res::GlossariesKindId, "Glossary lists"},
                                  {res::RemindersKindId, "Reminder lists"}};

// A menu text as a title: no Alt-letter mark, no trailing dots.
QString plain(const QString& menuText) {
    QString t = menuText;
    // A doubled ampersand is a literal one, so it is parked on \x01 while the Alt marks are
    // removed, then restored: "Set Ta&b Stops..." gives "Set Tab Stops".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    while (t.endsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char(' '))) {
        t.chop(1);
    }
    return t;
}

// Calls `visit(item, path)` for every command of the menu bar, path as "File > Print".
template <typename Visit>
void walk(const Items& items, const QString& path, Visit&& visit) {
    for (const MenuItemSpec& m : items) {
        if (m.isPopup()) {
            // A top-level popup starts the path, and deeper popups add " > " and their title.
            // Popups themselves and separators are never visited.
            walk(m.popup, path.isEmpty() ? plain(m.text) : path + " > " + plain(m.text), visit);
        } else if (!m.isSeparator()) {
            visit(m, path);
        }
    }
}

std::set<int> commandsOf(const Items& bar) {
    std::set<int> ids;
    walk(bar, {}, [&](const MenuItemSpec& m, const QString&) { ids.insert(m.id); });
    return ids;
}

QString description(const CommandSpec& c) {
    if (c.help != nullptr) {
        return QString::fromUtf8(c.help);
    }
    // Without help text, the first prompt line is used, ended with a period and escaped: prompts
    // are plain text, while help is HTML and goes in as it is.
    QString line = QString::fromUtf8(c.prompt).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!line.endsWith(QLatin1Char('.'))) {
        line += QLatin1Char('.');
    }
    return line.toHtmlEscaped();
}

class Page {
public:
    void heading(const QString& title) {
        closeList();
        html_ += QStringLiteral("<h3>%1</h3>\n<dl>\n").arg(title.toHtmlEscaped());
        open_ = true;
    }

    // One entry; the first entry of a command carries its anchor.
    void entry(const CommandSpec& c, const QString& title, const QStringList& keys) {
        QString name = title.toHtmlEscaped();
        // insert succeeds only for the first entry of an id, so each anchor name appears once on
        // the page.
        if (anchored_.insert(c.id).second) {
            name = QStringLiteral("<a name=\"%1\">%2</a>").arg(c.id).arg(name);
        }
        if (!keys.isEmpty()) {
            name += QStringLiteral(" (%1)").arg(keys.join(QStringLiteral(", ")).toHtmlEscaped());
        }
        html_ += QStringLiteral("<dt>%1</dt><dd>%2</dd>\n").arg(name, description(c));
    }

    bool listed(int id) const { return anchored_.count(id) != 0; }

    QString finish() {
        closeList();
        return QStringLiteral(
                   "<html><head><title>Menu commands</title></head><body>\n<h2>Menu "
                   "commands</h2>\n") +
               html_ +
               QStringLiteral("<hr><p><a href=\"index.html\">Contents</a></p>\n</body></html>\n");
    }

private:
    void closeList() {
        if (open_) {
            html_ += QStringLiteral("</dl>\n");
            open_ = false;
        }
    }

    QString html_;
    bool open_ = false;
    std::set<int> anchored_;
};

QStringList shownKey(const CommandSpec& c) {
    if (c.key == nullptr) {
        return {};
    }
    return {QKeySequence(QString::fromLatin1(c.key)).toString(QKeySequence::NativeText)};
}

// The keys any window binds to the command.
QStringList boundKeys(const ResourceSet& r, int id) {
    QStringList keys;
    for (const auto& [table, bindings] : r.accelerators) {
        for (const AccelSpec& a : bindings) {
            const QString key = a.key.toString(QKeySequence::NativeText);
            if (a.id == id && !keys.contains(key)) {
                keys << key;
            }
        }
    }
    return keys;
}

}  // namespace

QString commandHelpPage() {
    const ResourceSet& r = ledgerlyResources();
    Page page;

    // What every window offers: the commands of the frame's menu and those every kind shows.
    std::set<int> everywhere = commandsOf(r.menus.at(res::MainFrameId));
    // Starting from the first kind's commands and intersecting with each kind's, the first one
    // included, leaves only the commands all four kind menus show.
    std::set<int> inAllKinds = commandsOf(r.menus.at(kKinds[0].menuId));
    for (const KindSection& kind : kKinds) {
        std::set<int> both;
        std::set<int> mine = commandsOf(r.menus.at(kind.menuId));
        std::set_intersection(inAllKinds.begin(), inAllKinds.end(), mine.begin(), mine.end(),
                              std::inserter(both, both.begin()));
        inAllKinds = std::move(both);
    }
    everywhere.insert(inAllKinds.begin(), inAllKinds.end());

    auto entryFor = [&](const MenuItemSpec& m, const QString& path) {
        if (const CommandSpec* c = findCommand(m.id)) {
            page.entry(*c, path + " > " + plain(m.text), shownKey(*c));
        }
    };
    page.heading(QStringLiteral("Every window"));
    for (const KindSection& kind : kKinds) {
        walk(r.menus.at(kind.menuId), {}, [&](const MenuItemSpec& m, const QString& path) {
            // The first path met wins: listed skips a command once any kind has entered it.
            if (everywhere.count(m.id) != 0 && !page.listed(m.id)) {
                entryFor(m, path);
            }
        });
    }
    for (const KindSection& kind : kKinds) {
        page.heading(QString::fromUtf8(kind.title));
        walk(r.menus.at(kind.menuId), {}, [&](const MenuItemSpec& m, const QString& path) {
            // There is no listed test here, so a command that two kinds show but not all of them
            // is entered under each kind, with the anchor on the first.
            if (everywhere.count(m.id) == 0) {
                entryFor(m, path);
            }
        });
    }

    // Commands only the toolbar or a key reaches.
    page.heading(QStringLiteral("Toolbar and keys"));
    std::set<int> reached;
    for (int id : r.toolbar) {
        reached.insert(id);
    }
    for (const auto& [table, bindings] : r.accelerators) {
        for (const AccelSpec& a : bindings) {
            reached.insert(a.id);
        }
    }
    for (const CommandSpec& c : commandTable()) {
        // Rows go in command-table order. The title is the tooltip after the newline, or the whole
        // prompt when there is none. The keys are those the accelerator tables bind, not the one a
        // menu shows.
        if (reached.count(c.id) != 0 && !page.listed(c.id) && c.prompt != nullptr) {
            const QString prompt = QString::fromUtf8(c.prompt);
            const QString tip = prompt.section(QLatin1Char('\n'), 1);
            page.entry(c, tip.isEmpty() ? prompt : tip, boundKeys(r, c.id));
        }
    }
    return page.finish();
}

}  // namespace ledgerly
