/*
 * Writes n generated entries into the directory table at path. PhoneTable opens the table first;
 * then the engine opens it directly with its index, and one record is appended per entry. Closing
 * the table ends the write, and any failing step returns false.
 */
#include "phone_bench_data.h"

#include "engine/engine.h"
#include "phones/phone_table.h"

namespace ledgerly {

bool makeDirectory(const std::string& path, int n) {
    // PhoneTable must open the table before the engine opens it directly below.
    if (!PhoneTable(path).open().ok()) {
        return false;
    }
    auto table = engine::Table::open(path);
    if (!table || !table->openIndex(PhoneTable(path).indexPath())) {
        return false;
    }
    static const char* first[] = {"Ann", "Bob", "Carla", "Dmitri", "Eve", "Farid", "Gwen", "Hugo"};
    static const char* last[] = {"Smith",   "Jones", "Garcia", "Nguyen", "Okafor",
                                 "Ivanova", "Brown", "Kim",    "Lopez",  "Weber"};
    for (int i = 1; i <= n; ++i) {
        table->appendStart();
        table->assign(table->field("FNAME"), first[i % 8]);
        // Last names cycle every 80 entries and carry i, so no two are alike: i = 17 gives
        // first[1] "Bob" and last[2], "Garcia17".
        table->assign(table->field("LNAME"), std::string(last[(i / 8) % 10]) + std::to_string(i));
        table->assign(table->field("COMPANY"), "Company " + std::to_string(i % 997));
        // Home numbers run from 555-1000 to 555-9999 and repeat, so i = 9001 gives 555-1001 again.
        table->assign(table->field("HOME"), "555-" + std::to_string(1000 + i % 9000));
        table->assign(table->field("ADDRESS"), std::to_string(i) + " Main Street\r\nSpringfield");
        table->assignInt(table->field("RECID"), i);
        table->assignInt(table->field("NUMPHONE"), 1);
        if (!table->append()) {
            return false;
        }
    }
    // Success depends on close as well, so a failure at the final write still returns false.
    return static_cast<bool>(table->close());
}

}  // namespace ledgerly
