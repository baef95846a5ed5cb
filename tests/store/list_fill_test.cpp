/*
 * Checks ListFill, which collects lines and their record ids for a list box, and RecordListBox,
 * which shows them. A fill clears the caller's overflow flag when it starts and drops id 0. It
 * refuses the first line beyond its capacity and sets the flag at that point. On takeItems it
 * hands the lines back reversed when the list is descending. The box tests fill one hundred
 * thousand entries at once and insert single lines against a small capacity.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "store/list_fill.h"
#include "store/record_list_box.h"

namespace ledgerly {
namespace {

// Pulls the record ids out of the items so a whole fill can be compared at once.
std::vector<std::int32_t> recids(const std::vector<ListItem>& items) {
    std::vector<std::int32_t> ids;
    for (const ListItem& it : items) {
        ids.push_back(it.recid);
    }
    return ids;
}

TEST(ListFill, SkipsRecIdZeroAndReversesForDescendingLists) {
    struct Case {
        bool descending;
        std::size_t capacity;
        std::vector<std::int32_t> listed;
        bool overflow;
    };
    // The scan offers RECIDs 5, 0, 7, 9, 2 in sort order.
    for (const Case& c : {Case{false, 100, {5, 7, 9, 2}, false},
                          Case{true, 100, {2, 9, 7, 5}, false}, Case{false, 2, {5, 7}, true},
                          Case{true, 2, {7, 5}, true}, Case{false, 4, {5, 7, 9, 2}, false}}) {
        // With capacity 2 the fill takes 5, skips 0, takes 7 and refuses 9, so four ids were
        // offered; capacity 4 takes all four nonzero ids without overflow.
        SCOPED_TRACE(::testing::Message() << c.descending << " cap " << c.capacity);
        bool flag = true;  // left over from an earlier fill
        ListFill fill(c.descending, c.capacity, flag);
        EXPECT_FALSE(flag);
        int offered = 0;
        for (std::int32_t id : {5, 0, 7, 9, 2}) {
            ++offered;
            if (!fill.add("line " + std::to_string(id), id)) {
                break;
            }
        }
        EXPECT_EQ(flag, c.overflow);
        EXPECT_EQ(offered, c.overflow ? 4 : 5);  // the scan stops at the first refusal
        std::vector<ListItem> items = fill.takeItems();
        EXPECT_EQ(recids(items), c.listed);
        // Each text stays paired with its id after reversing.
        EXPECT_EQ(items.front().text, "line " + std::to_string(c.listed.front()));
    }
    bool leftOver = true;  // a flag left set by an earlier fill is cleared as the next starts
    ListFill fill(false, 1, leftOver);
    EXPECT_FALSE(leftOver);
    EXPECT_TRUE(fill.add("a", 1));
    EXPECT_FALSE(fill.add("b", 2));
    EXPECT_TRUE(leftOver);
    EXPECT_TRUE(fill.overflowed());
}

// The fill time itself is measured by the benchmark; here the large fill must come out whole.
TEST(RecordListBox, AHundredThousandEntriesFillInReverseOrder) {
    RecordListBox box;
    box.resize(300, 400);
    box.show();
    bool flag = false;
    // Descending, so after takeItems id 100000 is row 0 and id 1 is the last row.
    ListFill fill = box.startFill(/*descending=*/true, flag);
    for (std::int32_t id = 1; id <= 100000; ++id) {
        ASSERT_TRUE(fill.add("Entry " + std::to_string(id) + "  Company", id));
    }
    box.setItems(fill.takeItems());
    box.setCurrentRow(0);
    box.repaint();
    EXPECT_EQ(box.count(), 100000);
    EXPECT_EQ(box.itemRecId(0), 100000);
    EXPECT_EQ(box.itemText(99999), "Entry 1  Company");
    EXPECT_EQ(box.currentRow(), 0);
}

TEST(RecordListBox, SingleInsertsReportRunningOutOfRoom) {
    RecordListBox box;
    box.setCapacity(2);
    QSignalSpy outOfRoom(&box, &RecordListBox::outOfRoom);
    // Row -1 appends; the value returned is the row used, 0 in an empty box.
    EXPECT_EQ(box.insertItem(-1, "b", 2), 0);
    EXPECT_EQ(box.insertItem(0, "a", 1), 0);
    // The box already holds its capacity of two, so the third insert returns -1 and emits
    // outOfRoom once.
    EXPECT_EQ(box.insertItem(-1, "c", 3), -1);
    EXPECT_EQ(outOfRoom.count(), 1);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemRecId(0), 1);
    EXPECT_EQ(box.rowOfRecId(2), 1);
    EXPECT_EQ(box.rowOfRecId(3), -1);
    // A row past the end gives record id 0, an id that lists never show.
    EXPECT_EQ(box.itemRecId(5), 0);
    // Inserting does not select a row.
    EXPECT_EQ(box.currentRow(), -1);
    box.removeItem(0);
    EXPECT_EQ(box.itemText(0), "b");
}

}  // namespace
}  // namespace ledgerly
