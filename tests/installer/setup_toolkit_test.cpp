// The toolkit's path rules, file list, desktop entries and the script's wrappers, in process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "installer/desktop_menu.h"
#include "installer/inf_file.h"
#include "installer/paths.h"
#include "installer/setup_api.h"
#include "installer/setup_frame.h"
#include "installer/single_instance.h"
#include "installer/toolkit.h"
#include "run_program.h"
#include "test_env.h"

namespace fs = std::filesystem;
using namespace ledgerly::setup;
using namespace ledgerly::test;

// The cases show the join rule: a trailing slash on dir is not doubled, an empty dir gives the
// file alone, and an empty file gives the dir unchanged.
TEST(SetupPaths, MakePathPutsOneSlashBetween) {
    const struct {
        const char* dir;
        const char* file;
        const char* joined;
    } cases[] = {
        {"/home/ann/ledgerly", "readme.txt", "/home/ann/ledgerly/readme.txt"},
        {"/home/ann/ledgerly/", "readme.txt", "/home/ann/ledgerly/readme.txt"},
        {"/", "ledgerly", "/ledgerly"},
        {"", "readme.txt", "readme.txt"},
        {"/home/ann", "", "/home/ann"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetupApi::MakePath(c.dir, c.file), c.joined) << c.dir << " + " << c.file;
    }
}

TEST(SetupPaths, ValidDirectoryPaths) {
    // One name of 256 bytes, one more than the 255-byte name accepted below.
    const std::string longName(256, 'a');
    // 259 bytes in two names, then one byte more
    const std::string longest = "/" + std::string(200, 'a') + "/" + std::string(57, 'b');
    // Non-ASCII UTF-8 passes, while empty, relative or tilde paths, control characters such as
    // newline and DEL, and invalid UTF-8 bytes are refused.
    const struct {
        std::string path;
        bool valid;
    } cases[] = {
        {"/home/ann/ledgerly", true},
        {"/home/ann/my ledgerly/", true},
        {"/home/ann/d\xc3\xa9j\xc3\xa0", true},
        {"/" + std::string(255, 'a'), true},
        {longest, true},
        {"", false},
        {"ledgerly", false},
        {"~/ledgerly", false},
        {"/home/ann/line\nbreak", false},
        {"/home/ann/\x7f", false},
        {"/home/\xff\xfe", false},
        {"/" + longName, false},
        {longest + "c", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validDirPath(c.path), c.valid) << c.path;
    }
}

TEST(SetupPaths, UsableDestinations) {
    const std::string dir = freshDir("usable");
    writeText(dir + "/file", "x");
    fs::create_directories(dir + "/existing");
    // Folders that exist or can still be made are usable; a path that is a file, lies under a
    // file, is relative or has a 300-byte name is not.
    const struct {
        std::string path;
        bool usable;
    } cases[] = {
        {dir + "/existing", true},
        {dir + "/existing/", true},
        {dir + "/new/deeper/still", true},
        {dir + "/file", false},
        {dir + "/file/sub", false},
        {"relative/dir", false},
        {dir + "/" + std::string(300, 'x'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(destinationUsable(c.path), c.usable) << c.path;
    }
    EXPECT_FALSE(fs::exists(dir + "/new"));  // the check makes nothing

    if (::geteuid() != 0) {  // root may write anywhere
        fs::create_directories(dir + "/locked");
        // Owner read and execute only, so nothing can be created in the folder or below it.
        fs::permissions(dir + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(destinationUsable(dir + "/locked"));
        EXPECT_FALSE(destinationUsable(dir + "/locked/new"));
        // Owner rights are restored so the tree is writable again afterwards.
        fs::permissions(dir + "/locked", fs::perms::owner_all);
    }
}

TEST(SetupInf, ReadsSectionsInOrder) {
    const std::string path = freshDir("inf-good") + "/SETUP.INF";
    // Mixed CRLF and LF ends, padded entries, a blank line, comments and a spaced lower-case
    // header check that the reader trims entries, skips blanks and comments, and matches section
    // names without case.
    writeText(
        path,
        "; comment\r\n[Files]\r\nledgerly\r\n  help/index.html  \r\n\r\nname with blank.txt\r\n"
        "[ dllfiles ]\n; none yet\n");
    InfFile inf;
    std::string error;
    ASSERT_TRUE(inf.read(path, &error)) << error;
    // Lookup ignores case: FILES, Files and DLLFiles find the headers written as [Files] and [
    // dllfiles ].
    ASSERT_NE(inf.section("FILES"), nullptr);
    EXPECT_EQ(*inf.section("Files"),
              (std::vector<std::string>{"ledgerly", "help/index.html", "name with blank.txt"}));
    ASSERT_NE(inf.section("DLLFiles"), nullptr);
    // A section holding only a comment exists and is empty, unlike an absent one, which gives
    // null.
    EXPECT_TRUE(inf.section("DLLFiles")->empty());
    EXPECT_EQ(inf.section("Other"), nullptr);
}

TEST(SetupInf, RefusesFaultyFilesWhole) {
    // Each error names the 1-based line; entries that climb out with .., are absolute, have empty
    // or . parts, or are not UTF-8 are refused.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"ledgerly\n[Files]\n", "line 1: a file name before the first section"},
        {"[Files]\n../escape\n", "line 2: not a relative file path inside the disk"},
        {"[Files]\nhelp/../../escape\n", "line 2: not a relative file path inside the disk"},
        {"[Files]\n/etc/passwd\n", "line 2: not a relative file path inside the disk"},
        {"[Files]\nhelp//index.html\n", "line 2: not a relative file path inside the disk"},
        {"[Files]\n./readme.txt\n", "line 2: not a relative file path inside the disk"},
        {"[Files]\nbad\xff.txt\n", "line 2: not a relative file path inside the disk"},
        {"[Files]\na\n[files]\n", "line 3: the section appears twice"},
        {"[Files\na\n", "line 1: a section name is not closed by \"]\""},
    };
    const std::string dir = freshDir("inf-bad");
    for (const auto& c : cases) {
        writeText(dir + "/SETUP.INF", c.text);
        InfFile inf;
        std::string error;
        EXPECT_FALSE(inf.read(dir + "/SETUP.INF", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A refused file leaves no sections at all, even when [Files] was read before the faulty
        // line.
        EXPECT_EQ(inf.section("Files"), nullptr);
    }
    InfFile inf;
    std::string error;
    // A path that does not exist fails as well.
    EXPECT_FALSE(inf.read(dir + "/missing.inf", &error));
    EXPECT_FALSE(inf.read(dir, &error));  // a folder
}

TEST(SetupDesktopEntries, ExecArgumentsAreQuotedAndEscaped) {
    // The path is wrapped in quotes; a quote, $ or backtick gets two backslashes before it, a
    // backslash becomes four, % becomes %%, and ; & ( ) stay as they are inside the quotes.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/ledgerly", R"("/opt/ledgerly")"},
        {"/home/ann/my apps/ledgerly", R"("/home/ann/my apps/ledgerly")"},
        {"/home/ann/\"q\"", R"("/home/ann/\\"q\\"")"},
        {"/home/ann/$HOME`x`", R"("/home/ann/\\$HOME\\`x\\`")"},
        {"/home/ann/back\\slash", R"("/home/ann/back\\\\slash")"},
        {"/home/ann/100%", R"("/home/ann/100%%")"},
        {"/home/ann/semi;colon&(x)", R"x("/home/ann/semi;colon&(x)")x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(execArgument(c.path), c.exec) << c.path;
    }
}

TEST(SetupDesktopEntries, EntriesForOddDestinationsAreValid) {
    const std::string dir = freshDir("entries");
    const DesktopPlaces places{dir + "/apps", dir + "/dirs", dir + "/menus"};
    DesktopMenu menu(places);
    // The destination folder holds characters that need escaping in Exec, Icon or XML, plus
    // non-ASCII text.
    const std::string dest = dir + "/odd $dest \"q\" back\\slash 100% & (x) d\xc3\xa9j\xc3\xa0";
    writeText(dest + "/ledgerly", "#!/bin/sh\n");
    fs::permissions(dest + "/ledgerly", fs::perms::owner_all);
    writeText(dest + "/ledgerly.png", "png");
    writeText(dest + "/readme.txt", "r");

    // An item cannot be made before its group exists.
    EXPECT_FALSE(menu.createItem("Ledgerly 1.0", "README FIRST", dest + "/readme.txt", true));
    ASSERT_TRUE(menu.createGroup("Ledgerly <1.0> & more"));
    ASSERT_TRUE(menu.createItem("Ledgerly <1.0> & more", "Ledgerly 1.0", dest + "/ledgerly", true));
    ASSERT_TRUE(
        menu.createItem("Ledgerly <1.0> & more", "README\\FIRST", dest + "/readme.txt", true));
    // All three written files must pass desktop-file-validate with no output at all.
    for (const std::string& f : {menu.itemFile("Ledgerly <1.0> & more", "Ledgerly 1.0"),
                                 menu.itemFile("Ledgerly <1.0> & more", "README\\FIRST"),
                                 menu.directoryFile("Ledgerly <1.0> & more")}) {
        EXPECT_EQ(desktopFileProblems(f), QString()) << f;
    }
    // GLib-based launchers take the items too ("%" in the folder is what they trip on).
    for (const std::string& f : {menu.itemFile("Ledgerly <1.0> & more", "Ledgerly 1.0"),
                                 menu.itemFile("Ledgerly <1.0> & more", "README\\FIRST")}) {
        const std::optional<QString> problems = glibEntryProblems(f);
        // The GLib check is skipped when python3-gi cannot be loaded.
        if (problems) {
            EXPECT_EQ(*problems, QString()) << readText(f);
        }
    }
    const std::string program = readText(menu.itemFile("Ledgerly <1.0> & more", "Ledgerly 1.0"));
    // The Icon value is the png beside the program, encoded with desktopValue.
    EXPECT_NE(program.find("\nIcon=" + desktopValue(dest + "/ledgerly.png") + "\n"),
              std::string::npos)
        << program;
    const std::string xml = readText(menu.menuFile("Ledgerly <1.0> & more"));
    // The menu XML escapes <, > and & in the group name.
    EXPECT_NE(xml.find("<Name>Ledgerly &lt;1.0&gt; &amp; more</Name>"), std::string::npos) << xml;
    // The name is the group and item in lower case joined by a hyphen; here " <", "> & " and the
    // backslash each become one hyphen.
    EXPECT_EQ(menu.itemFile("Ledgerly <1.0> & more", "README\\FIRST"),
              dir + "/apps/ledgerly-1.0-more-readme-first.desktop");

    // Without replacing, an item that is there stays as it was.
    writeText(dest + "/other", "o");
    // The call still reports success when replace is false.
    EXPECT_TRUE(menu.createItem("Ledgerly <1.0> & more", "Ledgerly 1.0", dest + "/other", false));
    EXPECT_EQ(readText(menu.itemFile("Ledgerly <1.0> & more", "Ledgerly 1.0")), program);
}

namespace {

// A toolkit in the scripted mode whose messages the test collects.
class WrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = freshDir("wrappers");
        // An empty answers file puts the toolkit in scripted mode with no answers to give.
        writeText(dir_ + "/answers", "");
        ASSERT_EQ(toolkit_.initializeFrame(
                      {QStringLiteral("--answers"), QString::fromStdString(dir_ + "/answers")}),
                  1);
        // Every transcript line goes to lines_, where failure reads the last one.
        toolkit_.setTranscript([this](const std::string& l) { lines_.push_back(l); });
        ASSERT_TRUE(toolkit_.initializeInstall());
    }

    // The stop box text shown by `call` and the status the script was ended with.
    std::pair<std::string, int> failure(const std::function<void()>& call) {
        // Lines from earlier calls are dropped so the last line belongs to this call.
        lines_.clear();
        try {
            call();
        } catch (const ScriptEnd& end) {
            // A ScriptEnd gives the last transcript line and its status; a call that returns
            // normally yields "no failure" and 0.
            return {lines_.empty() ? "" : lines_.back(), end.status};
        }
        return {"no failure", 0};
    }

    std::string dir_;
    Toolkit toolkit_;
    // Declared after toolkit_, since members are built in declaration order and api_ takes
    // toolkit_ when constructed.
    SetupApi api_{toolkit_, "Ledgerly"};
    std::vector<std::string> lines_;
};

}  // namespace

TEST_F(WrapperTest, BadArgumentsAndFailuresAreReportedAndEndTheScriptAsFailed) {
    // 25 characters, one more than the group name accepted in the next test.
    const std::string group25(25, 'g');
    // "Bad Arg N" names the bad argument by its 1-based position; "Failed" marks arguments that
    // pass but an operation that does not, such as no description read or a group never made.
    const struct {
        const char* name;
        std::function<void()> call;
        std::string box;
    } cases[] = {
        {"relative directory", [&] { api_.CreateDir("relative/dir", 0); },
         "Bad Arg 1: CreateDir (relative/dir, 0)"},
        {"empty section", [&] { api_.AddSectionFilesToCopyList("", "/src", "/dest"); },
         "Bad Arg 1: AddSectionFilesToCopyList (, /src, /dest)"},
        {"section with ]", [&] { api_.AddSectionFilesToCopyList("Files]", "/src", "/dest"); },
         "Bad Arg 1: AddSectionFilesToCopyList (Files], /src, /dest)"},
        {"bad source", [&] { api_.AddSectionFilesToCopyList("Files", "src", "/dest"); },
         "Bad Arg 2: AddSectionFilesToCopyList (Files, src, /dest)"},
        {"bad destination", [&] { api_.AddSectionFilesToCopyList("Files", "/src", ""); },
         "Bad Arg 3: AddSectionFilesToCopyList (Files, /src, )"},
        {"section without description",
         [&] { api_.AddSectionFilesToCopyList("Files", "/s", "/d"); },
         "Failed: AddSectionFilesToCopyList (Files, /s, /d)"},
        {"long group name", [&] { api_.ShowProgmanGroup(group25, 1, 0); },
         "Bad Arg 1: ShowProgmanGroup (" + group25 + ")"},
        {"empty group name", [&] { api_.ShowProgmanGroup("", 1, 0); },
         "Bad Arg 1: ShowProgmanGroup"},
        {"group not made", [&] { api_.ShowProgmanGroup("Ledgerly 1.0", 1, 0); },
         "Failed: ShowProgmanGroup (Ledgerly 1.0, 1, 0)"},
        {"item in an empty group name",
         [&] { api_.CreateProgmanItem("", "README FIRST", "/d/readme.txt", "", 1024); },
         "Bad Arg 1: CreateProgmanItem (, README FIRST, /d/readme.txt, , 1024)"},
        {"item in a group not made",
         [&] { api_.CreateProgmanItem("Ledgerly 1.0", "README FIRST", "/d/readme.txt", "", 1024); },
         "Failed: CreateProgmanItem (Ledgerly 1.0, README FIRST, /d/readme.txt, , 1024)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [box, status] = failure(c.call);
        // Each failure is shown as a stop line with the program name and "API Error", and ends the
        // script with kErrFailed.
        EXPECT_EQ(box, "stop ledginst API Error: " + c.box);
        EXPECT_EQ(status, kErrFailed);
    }
}

TEST_F(WrapperTest, GroupNamesCountCharactersNotBytes) {
    // 24 two-byte characters: counted as 48 bytes the name would exceed the 24 accepted, counted
    // as characters it does not.
    const std::string group24 = [] {
        std::string s;
        for (int i = 0; i < 24; ++i) {
            s += "\xc3\xa9";  // é: 24 characters, 48 bytes
        }
        return s;
    }();
    // The group is made first so the call cannot fail as a group not made.
    ASSERT_TRUE(toolkit_.createProgmanGroup(group24, "", 0));
    const auto [box, status] = failure([&] { api_.ShowProgmanGroup(group24, 1, 0); });
    EXPECT_EQ(box, "no failure");
}

TEST_F(WrapperTest, UnreadableDescriptionIsOnlyAWarning) {
    lines_.clear();
    // A missing file returns false and writes one warning line, with no ScriptEnd thrown.
    EXPECT_FALSE(api_.ReadInfFile(dir_ + "/none.inf"));
    EXPECT_EQ(lines_,
              std::vector<std::string>{"warning Ledgerly: Failed to read " + dir_ + "/none.inf"});
}

TEST(SetupSingleInstance, OneHolderAtATime) {
    auto first = std::make_unique<SingleInstance>();
    SingleInstance second;
    ASSERT_TRUE(first->acquire());
    // The second is refused while the first holds; destroying the first frees it for the second.
    EXPECT_FALSE(second.acquire());
    first.reset();
    EXPECT_TRUE(second.acquire());
}

TEST(SetupDialogs, ClosingTheFrameOrADialogLeavesItAsExit) {
    Toolkit toolkit;
    ASSERT_EQ(toolkit.initializeFrame({}), 1);
    toolkit.setSymbolValue("EditTextIn", "/home/ann/ledgerly");
    // The user closes the frame while the destination dialog is shown.
    QTimer::singleShot(0, [&] {
        auto* edit = toolkit.frame()->findChild<QLineEdit*>("edit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "/home/ann/ledgerly");
        edit->setText("/home/ann/elsewhere");
        toolkit.frame()->close();
    });
    // Closing the frame ends the dialog with EXIT but keeps the edited text in EditTextOut, and
    // the frame stays visible.
    ASSERT_TRUE(toolkit.doDialog(kDialogLibrary, 300, "FEditDlgProc", 900, "FHelpDlgProc"));
    EXPECT_EQ(toolkit.symbolValue("DLGEVENT"), "EXIT");
    EXPECT_EQ(toolkit.symbolValue("EditTextOut"), "/home/ann/elsewhere");
    EXPECT_TRUE(toolkit.frame()->isVisible());

    // A message dialog closed by its window button counts as OK.
    QTimer::singleShot(0, [&] {
        // Dialogs are found by object name, which is the number passed to doDialog.
        auto* d = toolkit.frame()->findChild<QDialog*>("6400");
        ASSERT_NE(d, nullptr);
        d->reject();
    });
    ASSERT_TRUE(toolkit.doDialog(kDialogLibrary, 6400, "FInfo0DlgProc", 0, ""));
    EXPECT_EQ(toolkit.symbolValue("DLGEVENT"), "CONTINUE");

    // An unknown dialog number or a library other than kDialogLibrary returns false.
    EXPECT_FALSE(toolkit.doDialog(kDialogLibrary, 12345, "FInfoDlgProc", 0, ""));
    EXPECT_FALSE(toolkit.doDialog("otherlib", 100, "FInfoDlgProc", 0, ""));
    toolkit.killDialogs(2);
    EXPECT_EQ(toolkit.frame()->findChild<QDialog*>("300"), nullptr);
}
