// The store core on its own: this binary links it without any widget library (a ctest checks
// its dynamic libraries), and checks the one file door and the status kinds it hands upward.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "store/file_system.h"
#include "store/list_table.h"
#include "store/whole_file.h"

namespace ledgerly {
namespace {

// mkdtemp fills in the XXXXXX in place, so templ comes back as the folder made. A failure is
// recorded, but the unfilled template is still returned.
std::string freshDir(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp != nullptr ? tmp : "/tmp") + "/core_" + name + "_XXXXXX";
    EXPECT_NE(::mkdtemp(templ.data()), nullptr);
    return templ;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> namesIn(const std::string& dir) {
    return FileSystem::posix().list(dir);
}

TEST(WholeFile, ReplacesTheFileOrLeavesItWhole) {
    struct Case {
        const char* what;
        const char* old;  // null: no file yet
        mode_t mode;
        bool viaLink;
        bool ok;
    };
    // The read-only file is the only case that must fail, keeping its old bytes and mode.
    const std::array cases{
        Case{"new file", nullptr, 0, false, true},
        Case{"existing file keeps its mode", "old", 0640, false, true},
        Case{"link keeps pointing at the replaced file", "old", 0600, true, true},
        Case{"read-only file stays", "old", 0444, false, false},
    };
    for (const Case& c : cases) {
        const std::string dir = freshDir("whole");
        const std::string file = dir + "/notes.txt";
        if (c.old != nullptr) {
            writeFile(file, c.old);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        std::string named = file;
        if (c.viaLink) {
            named = dir + "/link.txt";
            ASSERT_EQ(::symlink("notes.txt", named.c_str()), 0);
        }
        // In the link case the call names the symlink: the target file gets the new bytes and the
        // link stays a link.
        const Status st = replaceWholeFile(FileSystem::posix(), named, "new bytes");
        EXPECT_EQ(st.ok(), c.ok) << c.what << ": " << st.toString();
        EXPECT_EQ(readFile(file), c.ok ? "new bytes" : c.old) << c.what;
        if (!c.ok) {
            EXPECT_EQ(st.code, Status::Code::IoError) << c.what;
            EXPECT_NE(st.message.find(named), std::string::npos) << st.message;
        }
        struct stat info {};
        if (c.old != nullptr) {
            ASSERT_EQ(::stat(file.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, c.mode) << c.what;
        }
        if (c.viaLink) {
            ASSERT_EQ(::lstat(named.c_str(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what;
        }
        // Only the file, plus the link when there is one, may remain, so no temporary is left
        // either way.
        EXPECT_EQ(namesIn(dir).size(), c.viaLink ? 2u : 1u) << c.what << ": a temporary stayed";
    }
}

TEST(WholeFile, AMissingFolderFailsNamingTheFile) {
    const std::string path = freshDir("nofolder") + "/missing/doc.txt";
    const Status st = replaceWholeFile(FileSystem::posix(), path, "x");
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message.find(path), std::string::npos) << st.message;
    // The message names the path asked for, not the temporary name used while saving.
    EXPECT_EQ(st.message.find(".saving-"), std::string::npos) << st.message;
}

constexpr std::array kFields{TableField{"RECID", 'N', 10}, TableField{"NAME", 'C', 20}};
constexpr std::array kTags{TableTag{"NAME", "NAME"}};
// A minimal layout: a numeric id and a name, with one tag on the name.
constexpr TableLayout kLayout{kFields, kTags, "note table"};

TEST(StoreCoreStatus, TheTableLayerKeepsTheEngineKind) {
    const std::string dir = freshDir("kinds");
    const std::string table = dir + "/W0001.DTN";
    const std::string index = dir + "/W0001.DNX";
    // A file that is no table stays Corrupt, told with the user's name for it.
    writeFile(table, std::string(100, 'x'));
    // 100 bytes of 'x' are no table. The status must stay Corrupt and name the user's document,
    // not the working file W0001.
    ListTable damaged(kLayout, table, index, "/home/me/NOTES.NTS");
    Status st;
    damaged.count(&st);
    EXPECT_EQ(st.code, Status::Code::Corrupt) << st.toString();
    EXPECT_NE(st.message.find("NOTES.NTS"), std::string::npos) << st.message;
    EXPECT_EQ(st.message.find("W0001"), std::string::npos) << st.message;

    // A record number past the end is NotFound, not a failed disk.
    ASSERT_EQ(::unlink(table.c_str()), 0);
    ListTable fresh(kLayout, table, index, "NOTES.NTS");
    ASSERT_TRUE(fresh.append([](ListRecord& r) { r.assign(1, "one"); }).ok());
    EXPECT_EQ(fresh.read(5, [](const ListRecord&) {}).code, Status::Code::NotFound);
}

}  // namespace
}  // namespace ledgerly
