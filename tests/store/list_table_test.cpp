// The shared table layer's bulk paths: appending another table's records and reading many
// records at once, checked against what the one-by-one paths give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/list_table.h"
#include "test_env.h"

namespace ledgerly {
namespace {

constexpr TableField kFields[] = {{"WORD", 'C', 20}, {"RECID", 'N', 12}};
constexpr TableTag kTags[] = {{"ID_TAG", "RECID"}};
constexpr TableLayout kLayout{kFields, kTags, "word list table"};

ListTable wordTable(const std::string& dir, const std::string& name) {
    return ListTable(kLayout, dir + "/" + name + ".DTG", dir + "/" + name + ".DGX", name);
}

void fill(ListTable& table, int n) {
    int made = 0;
    ASSERT_TRUE(table
                    .appendEach([&](ListRecord& r) {
                        if (made == n) {
                            return false;
                        }
                        ++made;
                        r.assign(0, "word " + std::to_string(made));
                        r.assignInt(1, made % 5 == 0 ? 0 : made);  // every fifth never listed
                        return true;
                    })
                    .ok());
}

std::vector<std::string> words(ListTable& table) {
    std::vector<std::string> out;
    const std::int32_t n = table.count();
    std::vector<std::int32_t> recNos;
    for (std::int32_t i = 1; i <= n; ++i) {
        recNos.push_back(i);
    }
    out.resize(recNos.size());
    EXPECT_TRUE(
        table.readEach(recNos, [&](std::size_t i, const ListRecord& r) { out[i] = r.text(0); })
            .ok());
    return out;
}

TEST(ListTable, AppendFromTakesSkipsAndStops) {
    const std::string dir = test::freshDir("list_table_append_from");
    ListTable source = wordTable(dir, "SOURCE");
    fill(source, 12);
    ListTable target = wordTable(dir, "TARGET");
    fill(target, 1);
    std::int32_t next = 100;
    ASSERT_TRUE(target
                    .appendFrom(source,
                                [&](const ListRecord& from, ListRecord& to) {
                                    if (from.recordNumber() == 11) {
                                        return ListTable::CopyStep::Stop;
                                    }
                                    if (from.recId() == 0) {
                                        return ListTable::CopyStep::Skip;
                                    }
                                    to.assign(0, from.text(0) + "!");
                                    to.assignInt(1, next++);
                                    return ListTable::CopyStep::Take;
                                })
                    .ok());
    EXPECT_EQ(words(target),
              (std::vector<std::string>{"word 1", "word 1!", "word 2!", "word 3!", "word 4!",
                                        "word 6!", "word 7!", "word 8!", "word 9!"}));
    EXPECT_EQ(next, 108);
    EXPECT_EQ(source.count(), 12);  // only read
    std::int32_t found = target.findById(107, [](const ListRecord&) {});
    EXPECT_EQ(found, 9);
}

// A record marked deleted in the source is never copied: the copy sees only what a list would.
TEST(ListTable, AppendFromLeavesDeletedRecordsOut) {
    const std::string dir = test::freshDir("list_table_append_deleted");
    ListTable source = wordTable(dir, "SOURCE");
    fill(source, 4);
    ASSERT_TRUE(source.remove(2).ok());
    ListTable target = wordTable(dir, "TARGET");
    ASSERT_TRUE(target
                    .appendFrom(source,
                                [&](const ListRecord& from, ListRecord& to) {
                                    to.assign(0, from.text(0));
                                    to.assignInt(1, from.recId());
                                    return ListTable::CopyStep::Take;
                                })
                    .ok());
    EXPECT_EQ(words(target), (std::vector<std::string>{"word 1", "word 3", "word 4"}));
}

// Enough records for one pass over the file in blocks: every position gets its own record,
// whatever the order asked, and a record that is gone fails the read.
TEST(ListTable, ReadEachOfManyRecordsGivesEachPositionItsRecord) {
    const std::string dir = test::freshDir("list_table_read_each");
    ListTable table = wordTable(dir, "WORDS");
    fill(table, 3000);
    std::vector<std::int32_t> recNos;
    for (std::int32_t i = 3000; i >= 1; i -= 2) {
        recNos.push_back(i);
        recNos.push_back(i);  // twice, as a list may not, but the read must not care
    }
    std::vector<std::string> got(recNos.size());
    ASSERT_TRUE(
        table.readEach(recNos, [&](std::size_t i, const ListRecord& r) { got[i] = r.text(0); })
            .ok());
    for (std::size_t i = 0; i < recNos.size(); ++i) {
        ASSERT_EQ(got[i], "word " + std::to_string(recNos[i])) << i;
    }
    for (std::int32_t bad : {3001, 0}) {
        recNos.back() = bad;
        EXPECT_FALSE(table.readEach(recNos, [](std::size_t, const ListRecord&) {}).ok()) << bad;
    }
    // A record marked deleted is refused by the pass over the file as by a single read.
    recNos.back() = 1;
    ASSERT_TRUE(table.remove(1501).ok());
    recNos.push_back(1501);
    const FileStatus deleted = table.readEach(recNos, [](std::size_t, const ListRecord&) {});
    EXPECT_TRUE(deleted.notFound()) << deleted.message;
}

}  // namespace
}  // namespace ledgerly
