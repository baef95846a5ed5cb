// The reminder table layer on real table and index files.
#include <gtest/gtest.h>

#include <filesystem>

#include "reminders/reminder_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

// Takes the value of makeDate's result; every date passed in this file is a real calendar day.
CalendarDate ymd(int y, int m, int d) {
    return makeDate(y, m, d).value();
}

// Starts at hour:00 and ends half an hour later, given as minutes from midnight: hour 9 gives
// endMinutes 570, stored as 0930.
ReminderRecord reminder(std::string text, const CalendarDate& day, int hour, std::int32_t recId) {
    ReminderRecord r;
    r.text = std::move(text);
    r.start = makeDateTime(day, hour, 0);
    r.endMinutes = hour * 60 + 30;
    r.recId = recId;
    return r;
}

class ReminderTableTest : public ::testing::Test {
protected:
    // Each test gets a fresh directory named after itself, so table and index files never carry
    // over between tests.
    void SetUp() override {
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "/WORK.DTR";
    }

    // A new ReminderTable is built on every call, so everything a test checks must have reached
    // the files, not an object's memory.
    ReminderTable table() const { return ReminderTable(path); }
    void add(const ReminderRecord& r) { ASSERT_TRUE(table().append(r).ok()); }

    // The identifiers a query lists, in list order.
    std::vector<std::int32_t> listed(const std::string& query) {
        std::vector<std::int32_t> ids;
        // Returning true from the callback asks enumerate for the next row.
        const FileStatus st = table().enumerate(query, [&](const ListRecord& row) {
            ids.push_back(row.recId());
            return true;
        });
        EXPECT_TRUE(st.ok()) << st.message;
        return ids;
    }

    std::string dir;
    std::string path;
};

TEST_F(ReminderTableTest, StoresTheTextFormsAndReadsThemBack) {
    // The index keeps the table's base name and takes the DRX extension whatever the table's
    // extension case: a.dtr gives a.DRX.
    EXPECT_EQ(table().indexPath(), dir + "/WORK.DRX");
    EXPECT_EQ(ReminderTable(dir + "/a.dtr").indexPath(), dir + "/a.DRX");
    ReminderRecord r = reminder("Dentist", ymd(1995, 11, 5), 9, 7);
    r.category = 5;
    add(r);
    // Reads the stored columns directly, bypassing ReminderRecord; record numbers start at 1.
    ListTable raw(ReminderTable::layout(), path, dir + "/WORK.DRX", "");
    ASSERT_TRUE(raw.read(1,
                         [](const ListRecord& row) {
                             // The start date and time (1995-11-05 09:00) are followed by the end
                             // as HHMM: 570 minutes prints as 0930.
                             EXPECT_EQ(row.text(ReminderTable::RDATE), "1995110509000930");
                             // A record without an alarm stores the 1970-01-01 00:00 text.
                             EXPECT_EQ(row.text(ReminderTable::ADATE), "197001010000");
                             EXPECT_EQ(row.integer(ReminderTable::CATEGORY), 5);
                         })
                    .ok());
    ReminderRecord back;
    // findById returns the record number and fills back, which must equal the record that was
    // appended.
    EXPECT_EQ(table().findById(back, 7), 1);
    EXPECT_EQ(back, r);
    EXPECT_TRUE(std::filesystem::exists(dir + "/WORK.DRX"));
}

// Ties on a day go by time, so early (08:00, id 2) lists before late (18:00, id 1). The span from
// 8 to 14 March includes the 14th but not the 21st. The record with recId 0 is never listed, not
// even by the empty query.
TEST_F(ReminderTableTest, PeriodQueriesListInDateOrderAndSkipRecidZero) {
    add(reminder("late", ymd(2026, 3, 14), 18, 1));
    add(reminder("early", ymd(2026, 3, 14), 8, 2));
    add(reminder("hidden", ymd(2026, 3, 14), 9, 0));
    add(reminder("next week", ymd(2026, 3, 21), 9, 3));
    add(reminder("april", ymd(2026, 4, 1), 9, 4));
    add(reminder("far", ymd(2150, 3, 14), 9, 5));
    EXPECT_EQ(listed(ReminderTable::dayQuery(ymd(2026, 3, 14))), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(listed(ReminderTable::spanQuery(ymd(2026, 3, 8), ymd(2026, 3, 14))),
              (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(listed(ReminderTable::monthQuery(2026, 3)), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(listed(ReminderTable::yearQuery(2026)), (std::vector<std::int32_t>{2, 1, 3, 4}));
    EXPECT_EQ(listed(ReminderTable::yearQuery(2150)), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(listed(""), (std::vector<std::int32_t>{2, 1, 3, 4, 5}));
}

TEST_F(ReminderTableTest, DeleteThenPackKeepsIdentifiers) {
    for (int i = 1; i <= 4; ++i) {
        add(reminder("r" + std::to_string(i), ymd(2030, 1, i), 9, i * 10));
    }
    ReminderRecord r;
    ASSERT_EQ(table().findById(r, 20), 2);
    // remove takes a record number, not an identifier; record numbers stay fixed until pack closes
    // the gap.
    ASSERT_TRUE(table().remove(2).ok());
    EXPECT_EQ(table().count(), 3);
    EXPECT_EQ(table().findById(r, 40), 4);
    ASSERT_TRUE(table().table().pack().ok());
    EXPECT_EQ(table().findById(r, 40), 3);  // was record 4
    EXPECT_EQ(r.text, "r4");
    EXPECT_EQ(table().findById(r, 20), 0);
    // An identifier that was not found (record 0) deletes and changes nothing.
    ASSERT_TRUE(table().remove(0).ok());
    r.text = "changed";
    // Updating record 0 writes nothing, so record 1 still reads r1 below.
    ASSERT_TRUE(table().update(r, 0).ok());
    EXPECT_EQ(listed(""), (std::vector<std::int32_t>{10, 30, 40}));
    ReminderRecord first;
    table().findById(first, 10);
    EXPECT_EQ(first.text, "r1");
}

// Two records share recId 5, and findById returns the later one. update does not write recId:
// after the record is changed to 99 it is still found under 5.
TEST_F(ReminderTableTest, UpdateKeepsRecidAndFindTakesTheLastMatch) {
    add(reminder("one", ymd(2030, 1, 1), 9, 5));
    add(reminder("two", ymd(2030, 1, 2), 9, 5));
    ReminderRecord r;
    EXPECT_EQ(table().findById(r, 5), 2);
    EXPECT_EQ(r.text, "two");
    r.recId = 99;
    r.text = "two, later";
    r.alarm = makeDateTime(ymd(2030, 1, 2), 8, 45);
    ASSERT_TRUE(table().update(r, 2).ok());
    ReminderRecord back;
    EXPECT_EQ(table().findById(back, 5), 2);
    EXPECT_EQ(back.text, "two, later");
    EXPECT_EQ(back.alarm, r.alarm);
}

TEST_F(ReminderTableTest, DamagedDatesReadAsNoDay) {
    ListTable raw(ReminderTable::layout(), path, dir + "/WORK.DRX", "");
    // The damaged RDATE texts are blank, lettered, month 13, and hour 25. All four rows get recId
    // 1, so findById lands on the last one, whose hour is 25.
    for (const char* rdate : {"        ", "1995AB05", "1995130509001030", "1995110525991030"}) {
        ASSERT_TRUE(raw.append([&](ListRecord& row) {
                           row.assign(ReminderTable::REMINDER, "bad");
                           row.assign(ReminderTable::RDATE, rdate);
                           // An ADATE that is not a date reads as no alarm (r.alarm stays empty).
                           row.assign(ReminderTable::ADATE, "xyz");
                           row.assignInt(ReminderTable::RECID, 1);
                       })
                        .ok());
    }
    ReminderRecord r;
    ASSERT_EQ(table().findById(r, 1), 4);
    EXPECT_FALSE(r.dateReadable);
    EXPECT_FALSE(r.alarm);
    // Queries test the text: the damaged hour still has the month's prefix.
    EXPECT_EQ(listed(ReminderTable::monthQuery(1995, 11)).size(), 1u);
    // The empty query lists every row, readable or not.
    EXPECT_EQ(listed("").size(), 4u);
}

}  // namespace
}  // namespace ledgerly
