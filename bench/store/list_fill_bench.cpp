// Times a list fill of 100,000 entries in descending order (built in reverse, then handed to
// the list box in one piece), shown and painted, as a list view does it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/store/list_fill_bench [entries]
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/record_list_box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    ledgerly::RecordListBox box;
    box.resize(300, 400);
    box.show();
    box.repaint();  // loads the fonts before the clock starts

    auto start = std::chrono::steady_clock::now();
    bool overflow = false;
    ledgerly::ListFill fill = box.startFill(/*descending=*/true, overflow);
    for (int id = 1; id <= entries; ++id) {
        fill.add("Entry " + std::to_string(id) + "  Company", id);
    }
    auto built = std::chrono::steady_clock::now();
    box.setItems(fill.takeItems());
    box.setCurrentRow(0);
    box.repaint();
    auto shown = std::chrono::steady_clock::now();

    auto ms = [](auto a, auto b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    std::printf("%d entries: lines built %.1f ms, list set and painted %.1f ms, total %.1f ms\n",
                box.count(), ms(start, built), ms(built, shown), ms(start, shown));
    return 0;
}
