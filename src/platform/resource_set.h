#pragma once
// Resource tables the frame is built from: menus, accelerator tables, strings (menu prompts and
// messages), toolbar slots and icons, each under the id of the original resource script.
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace ledgerly {

// One menu entry: a command (id and text), a popup (text and items) or a separator (neither).
// A command's key is shown beside its text; which key runs what is the accelerator tables' job.
struct MenuItemSpec {
    int id = 0;
    QString text;
    QKeySequence shortcut;
    std::vector<MenuItemSpec> popup;
    bool grayed = false;

    bool isSeparator() const { return id == 0 && text.isEmpty() && popup.empty(); }
    bool isPopup() const { return !popup.empty(); }

    static MenuItemSpec command(int id, const QString& text, bool grayed = false) {
        MenuItemSpec m;
        m.id = id;
        m.text = text;
        m.grayed = grayed;
        return m;
    }
    static MenuItemSpec submenu(const QString& text, std::vector<MenuItemSpec> items) {
        MenuItemSpec m;
        m.text = text;
        m.popup = std::move(items);
        return m;
    }
    static MenuItemSpec separator() { return {}; }
};

struct AccelSpec {
    QKeySequence key;
    int id = 0;
};

struct ResourceSet {
    std::map<int, std::vector<MenuItemSpec>> menus;  // menu bar by menu id
    std::map<int, std::vector<AccelSpec>> accelerators;
    std::map<int, QString> strings;
    std::vector<int> toolbar;  // command ids; 0 is a separator
    std::function<QIcon(int commandId)> toolbarIcon;
    std::function<QIcon(int iconId)> icon;
    // Commands enabled in every window when no view, document or frame answers for them.
    std::set<int> alwaysEnabled;

    QString string(int id) const {
        auto it = strings.find(id);
        return it == strings.end() ? QString() : it->second;
    }
};

}  // namespace ledgerly
