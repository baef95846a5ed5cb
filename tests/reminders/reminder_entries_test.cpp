// Adding, repeating, editing and deleting reminders, and alarms going off, on a real table and
// document.
#include <gtest/gtest.h>

#include "file_helpers.h"
#include "reminders/reminder_entries.h"
#include "test_env.h"

namespace ledgerly {
namespace {

// makeDate's result is dereferenced without a check, so only valid dates may be passed.
DateTime at(int y, int mo, int d, int h, int mi) {
    return makeDateTime(*makeDate(y, mo, d), h, mi);
}

// Each test gets a new document in a fresh folder, a table on its working copy, and an entries
// object working over both.
class ReminderEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        test::freshWorkingFolder();
        std::uint16_t counter = 0;
        ASSERT_TRUE(doc.newDocumentFiles(counter, 300).ok());
        // The table has to exist before entries, which is built over the document and this table.
        table = std::make_unique<ReminderTable>(doc.workingTablePath());
        entries = std::make_unique<ReminderEntries>(doc, *table);
    }

    ReminderRecord reminder(const std::string& text, const DateTime& start,
                            std::optional<DateTime> alarm = std::nullopt) {
        ReminderRecord r;
        r.text = text;
        r.start = start;
        // Every reminder lasts 30 minutes and has category 5, which the edit test checks is kept.
        r.endMinutes = start.minutes + 30;
        r.alarm = alarm;
        r.category = 5;
        return r;
    }

    // "id RDATE ADATE" of every record in date order.
    std::vector<std::string> stored() {
        // Walks the table with an empty filter and collects id, RDATE and ADATE of each row as one
        // string.
        std::vector<std::string> rows;
        EXPECT_TRUE(table
                        ->enumerate("",
                                    [&](const ListRecord& row) {
                                        rows.push_back(std::to_string(row.recId()) + " " +
                                                       row.text(ReminderTable::RDATE) + " " +
                                                       row.text(ReminderTable::ADATE));
                                        return true;
                                    })
                        .ok());
        return rows;
    }

    // Returns the header's list by reference, so tests can push stale entries straight into it.
    std::vector<std::int32_t>& alarms() { return doc.header().alarmList; }

    CReminderDoc doc;
    std::unique_ptr<ReminderTable> table;
    std::unique_ptr<ReminderEntries> entries;
};

TEST_F(ReminderEntriesTest, AddTakesTheNextIdentifierAndRepeatsNeverRing) {
    // 14 January 1997 is the second Tuesday; monthly by weekday up to 30 April gives 11 February,
    // 11 March and 8 April.
    ReminderRecord first = reminder("Board", at(1997, 1, 14, 9, 0), at(1997, 1, 14, 8, 45));
    ASSERT_TRUE(entries->add(first).ok());
    EXPECT_EQ(first.recId, 1);
    EXPECT_TRUE(doc.isModified());
    std::size_t added = 0;
    ASSERT_TRUE(
        entries->addRepeats(first, RepeatKind::MonthlyByWeekday, at(1997, 4, 30, 9, 0), &added)
            .ok());
    EXPECT_EQ(added, 3u);
    EXPECT_EQ(table->count(), 4);
    EXPECT_EQ(doc.nextRecordId(), 5);
    // Only the original, id 1, is pending; the repeats carry its ADATE in the table but get no
    // alarm entry.
    EXPECT_EQ(alarms(), (std::vector<std::int32_t>{1}));
    // RDATE holds the date, start and end, so 1997011409000930 is 14 January 1997 from 09:00 to
    // 09:30.
    EXPECT_EQ(stored(), (std::vector<std::string>{
                            "1 1997011409000930 199701140845", "2 1997021109000930 199701140845",
                            "3 1997031109000930 199701140845", "4 1997040809000930 199701140845"}));
}

TEST_F(ReminderEntriesTest, EditMovesTheAlarmEntryToTheEnd) {
    ReminderRecord a = reminder("A", at(2150, 1, 1, 10, 0), at(2150, 1, 1, 9, 45));
    ReminderRecord b = reminder("B", at(2150, 1, 2, 10, 0), at(2150, 1, 2, 9, 45));
    ASSERT_TRUE(entries->add(a).ok());
    ASSERT_TRUE(entries->add(b).ok());
    // Cleared so the check after the edit proves that edit itself marks the document modified.
    doc.setModified(false);
    a.alarm = a.start;
    a.text = "A later";
    ASSERT_TRUE(entries->edit(a).ok());
    EXPECT_TRUE(doc.isModified());
    // The edited record's entry leaves its place and goes behind B's, giving 2 then 1.
    EXPECT_EQ(alarms(), (std::vector<std::int32_t>{2, 1}));
    ReminderRecord read;
    ASSERT_NE(table->findById(read, 1), 0);
    EXPECT_EQ(read.text, "A later");
    EXPECT_EQ(read.alarm, at(2150, 1, 1, 10, 0));
    EXPECT_EQ(read.category, 5);

    ReminderRecord ghost = a;
    ghost.recId = 77;
    // An unknown id reports not found and adds no row to the table.
    EXPECT_TRUE(entries->edit(ghost).notFound());
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(ReminderEntriesTest, DeleteDropsThePendingAlarmOnly) {
    ReminderRecord a = reminder("A", at(2150, 1, 1, 10, 0), at(2150, 1, 1, 9, 45));
    ReminderRecord b = reminder("B", at(2150, 1, 2, 10, 0), at(2150, 1, 2, 9, 45));
    ReminderRecord c = reminder("C", at(2150, 1, 3, 10, 0));
    for (ReminderRecord* r : {&a, &b, &c}) {
        ASSERT_TRUE(entries->add(*r).ok());
    }
    // C has no alarm, so the list held 1 and 2, and removing A drops only the 1.
    ASSERT_TRUE(entries->remove(1).ok());
    EXPECT_EQ(alarms(), (std::vector<std::int32_t>{2}));

    // B's alarm goes off: no alarm stored any more, the entry gone, nothing to save.
    doc.setModified(false);
    ASSERT_TRUE(entries->alarmWentOff(2).ok());
    // Going off removes the entry without marking the document modified.
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(alarms().empty());
    alarms().push_back(3);  // a stale entry of a reminder without alarm stays on delete of B
    ASSERT_TRUE(entries->remove(2).ok());
    EXPECT_EQ(alarms(), (std::vector<std::int32_t>{3}));
    // C's ADATE 197001010000 is what this table holds for a record without an alarm.
    EXPECT_EQ(stored(), (std::vector<std::string>{"3 2150010310001030 197001010000"}));
    EXPECT_TRUE(entries->remove(2).notFound());
    // Deletes never give ids back; the next id stays 4 after three adds.
    EXPECT_EQ(doc.nextRecordId(), 4);
}

}  // namespace
}  // namespace ledgerly
