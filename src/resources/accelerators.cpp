// Accelerator tables 1 (frame and text windows), 3, 4 and 5. Where a key and the menu text beside
// its command disagreed, the key does what the menu says: Ctrl+P prints in text windows, Ctrl+I
// checks a to-do item, Ctrl+G is Previous and Ctrl+H Next in reminder windows, and Ctrl+U edits
// in the list windows. Ctrl+F4 closes a window and Alt+F4 exits, as the menus show.
#include "resources/resources.h"

namespace ledgerly {

namespace {

using Table = std::vector<AccelSpec>;

AccelSpec key(const char* sequence, int id) {
    return AccelSpec{QKeySequence(sequence), id};
}

Table shared(int ctrlP) {
    return {key("Ctrl+N", 57600),    key("Ctrl+O", 57601),   key("Ctrl+S", 57603),
            key("Ctrl+P", ctrlP),    key("Ctrl+F", 1004),    key("Alt+Backspace", 57643),
            key("Shift+Del", 57635), key("Ctrl+Ins", 57634), key("Shift+Ins", 57637),
            key("F1", 57669),        key("Shift+F1", 57668), key("F3", 57640),
            key("F4", 57602),        key("F6", 57680),       key("Shift+F6", 57681),
            key("Ctrl+F4", 57602),   key("Alt+F4", 57665)};
}

Table with(Table base, std::initializer_list<AccelSpec> more) {
    base.insert(base.end(), more);
    return base;
}

}  // namespace

std::map<int, std::vector<AccelSpec>> buildAccelerators() {
    std::map<int, std::vector<AccelSpec>> t;
    t[1] = with(shared(57607), {key("Ctrl+C", 57634), key("Ctrl+D", 32785), key("Ctrl+E", 32774),
                                key("Ctrl+I", 32775), key("Ctrl+M", 32784), key("Ctrl+V", 57637),
                                key("Ctrl+X", 57635), key("Ctrl+Z", 57643)});
    t[3] = with(shared(32773), {key("Ctrl+A", 32809), key("Ctrl+B", 32810), key("Ctrl+C", 32811),
                                key("Ctrl+D", 32785), key("Ctrl+E", 32774), key("Ctrl+H", 32780),
                                key("Ctrl+I", 32775), key("Ctrl+L", 32779), key("Ctrl+M", 32784),
                                key("Ctrl+R", 32781), key("Ctrl+V", 32782), key("Ctrl+X", 32783),
                                key("Ctrl+Z", 32812), key("Ctrl+U", 32820)});
    t[4] = with(shared(32773), {key("Ctrl+A", 32804), key("Ctrl+B", 32805), key("Ctrl+C", 32806),
                                key("Ctrl+E", 32774), key("Ctrl+G", 32786), key("Ctrl+I", 32775),
                                key("Ctrl+L", 32788), key("Ctrl+M", 32784), key("Ctrl+Z", 32807),
                                key("Ctrl+U", 32819)});
    t[5] = with(shared(32773), {key("Ctrl+A", 32797), key("Ctrl+B", 32798), key("Ctrl+C", 32799),
                                key("Ctrl+D", 32789), key("Ctrl+G", 32794), key("Ctrl+H", 32795),
                                key("Ctrl+I", 32802), key("Ctrl+J", 32800), key("Ctrl+K", 32801),
                                key("Ctrl+M", 32791), key("Ctrl+T", 32796), key("Ctrl+W", 32790),
                                key("Ctrl+Y", 32792), key("Ctrl+U", 32821)});
    return t;
}

}  // namespace ledgerly
