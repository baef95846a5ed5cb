// Telephone directories to and from vCard and CSV on real tables: the address-book files of
// tests/data/contacts, round trips of awkward values, cuts to the field widths, and imports that
// add all or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "phones/phone_contacts.h"
#include "test_env.h"

namespace ledgerly {
namespace {

namespace fs = std::filesystem;

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty string, which
// importFixture checks for.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each test gets a fresh folder named after it, holding the working table pair WORK.DTP and
// WORK.DPX. The one counter member is handed to every import in the test.
class PhoneContactsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        working = {dir + "/WORK.DTP", dir + "/WORK.DPX"};
    }

    // Takes the entries by value, so the caller's RECIDs are left alone, and numbers them 1, 2, 3
    // in list order. A failed ASSERT returns only from this helper, not from the test.
    void make(std::vector<PhoneEntry> entries) {
        PhoneTable table(working.table);
        ASSERT_TRUE(table.open().ok());
        std::int32_t id = 0;
        for (PhoneEntry& e : entries) {
            e.recId = ++id;
            ASSERT_TRUE(table.append(e).ok());
        }
    }

    // Reads records 1 to count() in record order, so imported entries come after the ones make
    // wrote.
    std::vector<PhoneEntry> all() {
        PhoneTable table(working.table);
        std::vector<std::int32_t> recNos;
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            recNos.push_back(i);
        }
        std::vector<PhoneEntry> out;
        EXPECT_TRUE(table.readAll(recNos, out).ok());
        return out;
    }

    // next is the RECID the first imported entry receives. The result's nextRecordId tells what
    // follows the last one.
    ContactImport importCards(const std::string& bytes, std::int32_t next = 1) {
        return importPhoneVCards(FileSystem::posix(), bytes, working, next, counter);
    }

    ContactImport importFixture(const std::string& name) {
        const std::string bytes = slurp(test::dataDir() + "/contacts/" + name);
        EXPECT_FALSE(bytes.empty()) << name;
        return importCards(bytes);
    }

    // A CSV fixture under the columns guessed from its header, what no field takes in the notes.
    ContactImport importCsvFile(const std::string& name) {
        // The bytes are decoded to text first, because the fixtures come as UTF-8 with or without
        // a mark, Windows-1252 and UTF-16. The header row is read here only to guess the columns,
        // and importPhoneCsv then gets the whole text.
        const std::string text = csv::decode(slurp(test::dataDir() + "/contacts/" + name));
        CsvMapping mapping{csv::detectDelimiter(text), true, {}};
        std::vector<std::string> headers;
        CsvReader(text, mapping.delimiter).next(headers);
        mapping.columns = csv::guessColumns(headers, phoneCsvFields(), phoneCsvNotesField());
        return importPhoneCsv(FileSystem::posix(), text, mapping, working, 1, counter);
    }

    // The folder holds only the working pair: no copy or reservation is left behind.
    void expectOnlyWorkingPair() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            names.push_back(e.path().filename().string());
        }
        // directory_iterator yields names in no fixed order, so they are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"WORK.DPX", "WORK.DTP"}));
    }

    std::string dir;
    TablePair working;
    std::uint16_t counter = 0;
};

// One value of each awkward kind: both formats' delimiters, quotes, backslashes, a tab, an empty
// line inside an address, text in three scripts, and notes of about 1950 bytes. The round trip
// expects none of it to be cut.
PhoneEntry awkward() {
    PhoneEntry e;
    e.firstName = "Ann;Marie, \"Jo\"";
    e.lastName = "O\\Brien\tTab";
    e.company = "\xE5\xB1\xB1\xE7\x94\xB0 \xD0\x9C\xD0\xB8\xD1\x80";  // CJK and Cyrillic
    e.homeAddress = "1 Main St, Apt 2\r\nSpringfield; IL\r\n\r\nUSA";
    e.businessAddress = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";
    e.homePhone = "+1 (555) 010-0000";
    e.workPhone = "555,0101;x2";
    e.fax = "555\t0102";
    e.notes = "line one\r\n\"quoted\", commas; semis\\back\r\n" + std::string(1900, 'n');
    return e;
}

PhoneEntry named(std::string first, std::string last) {
    PhoneEntry e;
    e.firstName = std::move(first);
    e.lastName = std::move(last);
    return e;
}

// For each format the pair is rebuilt with records 1 to 4, those four are exported, and the file
// is imported back into the same pair starting at RECID 5. Records 5 to 8 must then equal 1 to 4
// field for field, apart from RECID.
TEST_F(PhoneContactsTest, EveryFieldSurvivesVCardAndCsvRoundTrips) {
    PhoneEntry onlyCompany;
    onlyCompany.company = "Acme";
    PhoneEntry onlyNotes;
    onlyNotes.notes = "just a note";
    // The nameless entries check that a card or row with a single field survives too.
    make({awkward(), named("Bo", ""), onlyCompany, onlyNotes});
    // The expected values are read back from the table, so they are compared in their stored form
    // rather than as built in memory.
    const std::vector<PhoneEntry> before = all();
    const std::vector<std::int32_t> ids = {1, 2, 3, 4};

    struct Way {
        const char* what;
        std::function<std::string(PhoneTable&)> write;
        std::function<ContactImport(const std::string&)> read;
    };
    const Way ways[] = {
        {"vCard 4.0",
         [&](PhoneTable& t) {
             std::string out;
             EXPECT_TRUE(buildPhoneVCards(t, ids, ids, VCardVersion::V4, out).ok());
             return out;
         },
         [&](const std::string& bytes) { return importCards(bytes, 5); }},
        {"vCard 3.0",
         [&](PhoneTable& t) {
             std::string out;
             EXPECT_TRUE(buildPhoneVCards(t, ids, ids, VCardVersion::V3, out).ok());
             return out;
         },
         [&](const std::string& bytes) { return importCards(bytes, 5); }},
        {"CSV",
         [&](PhoneTable& t) {
             std::string out;
             EXPECT_TRUE(buildPhoneCsv(t, ids, ids, out).ok());
             return out;
         },
         [&](const std::string& bytes) {
             const std::string text = csv::decode(bytes);
             CsvMapping mapping{csv::detectDelimiter(text), true, {}};
             CsvReader header(text, mapping.delimiter);
             std::vector<std::string> names;
             header.next(names);
             // The exported header uses the field names exactly, so no notes field is given for
             // unmatched columns.
             mapping.columns = csv::guessColumns(names, phoneCsvFields());
             return importPhoneCsv(FileSystem::posix(), text, mapping, working, 5, counter);
         }},
    };
    for (const Way& way : ways) {
        // make renumbers from 1, so the pair is removed first; otherwise the second format would
        // start from eight records.
        fs::remove(working.table);
        fs::remove(working.index);
        make(before);
        PhoneTable table(working.table);
        const std::string file = way.write(table);
        const ContactImport result = way.read(file);
        ASSERT_TRUE(result.status.ok()) << way.what << ": " << result.status.message;
        EXPECT_EQ(result.summary.imported, 4) << way.what;
        EXPECT_EQ(result.summary.skipped(), 0) << way.what;
        EXPECT_EQ(result.summary.cut, 0) << way.what;
        // 4 imported records starting at 5 make the next RECID 9.
        EXPECT_EQ(result.nextRecordId, 9) << way.what;
        const std::vector<PhoneEntry> after = all();
        ASSERT_EQ(after.size(), 8u) << way.what;
        for (std::size_t i = 0; i < 4; ++i) {
            PhoneEntry expected = before[i];
            expected.recId = static_cast<std::int32_t>(5 + i);
            EXPECT_EQ(after[4 + i], expected) << way.what << " entry " << i;
        }
        expectOnlyWorkingPair();
    }
}

// The UUID of an entry's card, read from a card of its own.
std::string uidOf(std::uint32_t documentId, std::int32_t recId) {
    // The UID is the same for every card version, so a 4.0 card of a bare named entry is enough to
    // read it.
    PhoneEntry e = named("A", "B");
    e.recId = recId;
    std::string out;
    appendPhoneVCard(out, e, VCardVersion::V4, documentId);
    const std::size_t at = out.find("UID:urn:uuid:");
    // 13 is the length of "UID:urn:uuid:", and 36 the length of a hyphenated UUID. A card with no
    // UID line gives an empty string.
    return at == std::string::npos ? "" : out.substr(at + 13, 36);
}

TEST(PhoneVCards, EveryCardHasAStableUidAndAFormattedName) {
    // The same entry of the same document: the same UID; another entry or document: another.
    EXPECT_EQ(uidOf(1700000000, 7), uidOf(1700000000, 7));
    EXPECT_NE(uidOf(1700000000, 7), uidOf(1700000000, 8));
    EXPECT_NE(uidOf(1700000000, 7), uidOf(1700000001, 7));
    const std::string uid = uidOf(1700000000, 7);
    ASSERT_EQ(uid.size(), 36u);
    // Position 14 is the first character of the third group of the 8-4-4-4-12 form.
    EXPECT_EQ(uid[14], '8');                                          // version
    EXPECT_NE(std::string("89ab").find(uid[19]), std::string::npos);  // variant

    PhoneEntry company;
    company.company = "Acme";
    PhoneEntry number;
    number.fax = "555 0102";
    // Each case sets only one field, so it shows which field FN falls back to when there are no
    // names, not the order between them.
    const struct {
        PhoneEntry entry;
        const char* fn;
    } cases[] = {{named("Ann", ""), "FN:Ann\r\n"},
                 {company, "FN:Acme\r\n"},
                 {number, "FN:555 0102\r\n"},
                 {PhoneEntry{}, "FN:(no name)\r\n"}};
    for (const auto& c : cases) {
        std::string out;
        appendPhoneVCard(out, c.entry, VCardVersion::V3, 1);
        EXPECT_NE(out.find(c.fn), std::string::npos) << out;
    }
}

// Cards follow the order of the given list, {3, 1}, not record order. A card carries no property
// lines for empty fields. The UIDs match those made with document id 0.
TEST_F(PhoneContactsTest, VCardExportIsTheListInListOrder) {
    make({named("Ann", "Lee"), named("Bob", "Ray"), named("Cy", "Sol")});
    PhoneTable table(working.table);
    std::string out;
    ASSERT_TRUE(buildPhoneVCards(table, {3, 1}, {3, 1}, VCardVersion::V4, out).ok());
    EXPECT_EQ(out,
              "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Sol;Cy;;;\r\nFN:Cy Sol\r\n"
              "UID:urn:uuid:" +
                  uidOf(0, 3) +
                  "\r\nEND:VCARD\r\n"
                  "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n"
                  "UID:urn:uuid:" +
                  uidOf(0, 1) + "\r\nEND:VCARD\r\n");
    std::string csvOut;
    // The CSV export always starts with the nine-column header; empty fields stay blank between
    // the commas, and every row ends in CRLF.
    ASSERT_TRUE(buildPhoneCsv(table, {2}, {2}, csvOut).ok());
    EXPECT_EQ(csvOut,
              "First Name,Last Name,Company,Home Phone,Business Phone,Fax,Home Address,"
              "Business Address,Notes\r\nBob,Ray,,,,,,,\r\n");
}

// The mobile number has no field, so it goes to the notes and is counted once in keptInNotes. The
// address parts are joined with CRLF.
TEST_F(PhoneContactsTest, VCard21WithQuotedPrintableAndCharsets) {
    const ContactImport r = importFixture("v21_quoted_printable.vcf");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(r.summary.imported, 1);  // the AGENT card inside is no contact of its own
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 1u);
    const PhoneEntry& e = got[0];
    EXPECT_EQ(e.lastName, "M\xC3\xBCller");
    EXPECT_EQ(e.firstName, "J\xC3\xBCrgen");
    EXPECT_EQ(e.company, "Gr\xC3\xBCn AG");
    EXPECT_EQ(e.homePhone, "+49 30 1234");
    EXPECT_EQ(e.fax, "+49 30 9999");
    EXPECT_EQ(e.workPhone, "");  // a mobile number is no work number
    EXPECT_EQ(e.homeAddress,
              "Hauptstra\xC3\x9F"
              "e 5\r\nHinterhaus\r\nBerlin 10115\r\nGermany");
    EXPECT_EQ(e.notes, "First line\r\nSecond line\r\nMobile: +49 170 555");
    EXPECT_EQ(r.summary.keptInNotes, 1);
    EXPECT_EQ(e.recId, 1);
}

// Four values go to the notes: the second work number, the e-mail, the department and the prefix.
// The first work number keeps the field.
TEST_F(PhoneContactsTest, VCard30WithGroupsFoldsAndASecondWorkNumber) {
    const ContactImport r = importFixture("v30_grouped.vcf");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(r.summary.imported, 2);
    EXPECT_EQ(r.summary.keptInNotes, 4);
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].lastName, "O'Hara");
    EXPECT_EQ(got[0].firstName, "Scarlett Katie");
    EXPECT_EQ(got[0].company, "Tara Plantations, Inc.");
    EXPECT_EQ(got[0].workPhone, "(404) 555-0100");
    EXPECT_EQ(got[0].homePhone, "(404) 555-0111");
    EXPECT_EQ(got[0].businessAddress, "1 Peachtree St\r\nSuite 4\r\nAtlanta GA 30301\r\nUSA");
    EXPECT_EQ(got[0].notes,
              "A long note that an address book folds because it runs past seventy-five octets; "
              "it also holds a semicolon, a comma and a backslash \\.\r\n"
              "Work telephone: (404) 555-0199\r\nE-mail: scarlett@example.com\r\n"
              "Department: Sales\r\nPrefix: Ms.");
    // A company card: FN repeats ORG and gives no names.
    EXPECT_EQ(got[1].firstName, "");
    EXPECT_EQ(got[1].lastName, "");
    EXPECT_EQ(got[1].company, "Acme Supplies");
    EXPECT_EQ(got[1].fax, "+1 555 0300");
}

TEST_F(PhoneContactsTest, VCard40WithTypeListsAndSkippedCards) {
    const ContactImport r = importFixture("v40_types.vcf");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(importSummaryText(r.summary, "contacts"),
              "2 contacts imported, 1 skipped\n"
              "1 skipped: the card has no END:VCARD (at line 17).\n"
              "1 value with no field of its own was kept in the notes.");
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].notes, "E-mail: nobody@example.com");
    EXPECT_EQ(got[0].lastName, "\xE5\xB1\xB1\xE7\x94\xB0");
    EXPECT_EQ(got[0].homePhone, "+81-3-1234-5678");
    EXPECT_EQ(got[0].workPhone, "+81-3-8765-4321");
    EXPECT_EQ(got[0].fax, "+81-3-0000-1111");
    EXPECT_EQ(got[0].homeAddress,
              "\xE5\x8D\x83\xE4\xBB\xA3\xE7\x94\xB0"
              "1-1\r\n\xE5\x8D\x83\xE4\xBB\xA3\xE7\x94\xB0\xE5\x8C\xBA "
              "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD 100-0001\r\n\xE6\x97\xA5\xE6\x9C\xAC");
}

// 11 three-byte characters make 33 bytes. Cutting only between characters leaves 10 of them,
// exactly 30 bytes.
TEST_F(PhoneContactsTest, LongValuesAreCutBetweenCharactersAndCounted) {
    std::string name;
    for (int i = 0; i < 11; ++i) {
        name += "\xE5\xB1\xB1";  // 33 bytes: ten characters fit in 30
    }
    const ContactImport r =
        importCards("BEGIN:VCARD\r\nN:" + name + ";" + std::string(31, 'f') +
                    ";;;\r\nTEL;TYPE=home:" + std::string(25, '5') + "\r\nEND:VCARD\r\n");
    ASSERT_TRUE(r.status.ok());
    // Three values are over width: the 33-byte last name and the 31-byte first name against 30
    // bytes, and the 25-digit number against 20. Each is cut and also kept whole in the notes.
    EXPECT_EQ(r.summary.cut, 3);
    EXPECT_EQ(r.summary.keptInNotes, 3);
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lastName, name.substr(0, 30));
    EXPECT_EQ(got[0].firstName, "F" + std::string(29, 'f'));
    EXPECT_EQ(got[0].homePhone, std::string(20, '5'));
    // The whole values are in the notes.
    EXPECT_EQ(got[0].notes, "First name: " + std::string(31, 'f') + "\r\nLast name: " + name +
                                "\r\nHome telephone: " + std::string(25, '5'));
}

// With no N property the last word of FN becomes the last name and the rest the first name, so a
// single word is a last name only.
TEST_F(PhoneContactsTest, CardsWithoutNamesTakeThemFromTheFormattedName) {
    const ContactImport r = importCards(
        "BEGIN:VCARD\r\nFN:Mary Ann Smith\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nFN:Cher\r\nEND:VCARD\r\n");
    ASSERT_TRUE(r.status.ok());
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].firstName, "Mary Ann");
    EXPECT_EQ(got[0].lastName, "Smith");
    EXPECT_EQ(got[1].firstName, "");
    EXPECT_EQ(got[1].lastName, "Cher");
}

TEST_F(PhoneContactsTest, AFailedImportAddsNothing) {
    make({named("Ann", "Lee")});
    // The working table cannot take records: it is damaged.
    const std::string bytes(40, '\x01');
    std::ofstream(working.table, std::ios::binary | std::ios::trunc) << bytes;
    const ContactImport r = importCards("BEGIN:VCARD\r\nFN:New One\r\nEND:VCARD\r\n", 2);
    EXPECT_FALSE(r.status.ok());
    // A failed import leaves nextRecordId at the value passed in (2) and the damaged table byte
    // for byte, and leaves no extra file in the folder.
    EXPECT_EQ(r.nextRecordId, 2);
    EXPECT_EQ(slurp(working.table), bytes);
    expectOnlyWorkingPair();
}

TEST_F(PhoneContactsTest, AnImportFailingAfterItsFirstEntriesPutsThePairBack) {
    make({named("Ann", "Lee")});
    const std::string table = slurp(working.table);
    const std::string index = slurp(working.index);
    // Two entries fit below the largest RECID; the third fails the import after they were
    // written to the working table itself.
    const std::int32_t next = std::numeric_limits<std::int32_t>::max() - 2;
    std::string cards;
    for (const char* name : {"A", "B", "C"}) {
        cards += std::string("BEGIN:VCARD\r\nFN:") + name + "\r\nEND:VCARD\r\n";
    }
    const std::string rows = "Last Name\r\nA\r\nB\r\nC\r\n";
    const ContactImport results[] = {
        importCards(cards, next),
        importPhoneCsv(FileSystem::posix(), rows, {',', true, {1}}, working, next, counter),
    };
    // Both imports have already run when the loop starts, so this checks that after the second one
    // the pair still holds exactly the bytes it had before the first.
    for (const ContactImport& r : results) {
        EXPECT_FALSE(r.status.ok());
        EXPECT_EQ(r.nextRecordId, next);
        EXPECT_TRUE(slurp(working.table) == table);
        EXPECT_TRUE(slurp(working.index) == index);
        expectOnlyWorkingPair();
    }
    EXPECT_EQ(all().size(), 1u);
}

TEST_F(PhoneContactsTest, CsvImportTakesTheChosenColumnsAndReportsTheRest) {
    make({named("Ann", "Lee")});
    const std::string text = csv::decode(
        "\xEF\xBB\xBFSurname;Given Name;E-mail;Business Phone;Comments\r\n"
        "Ray;Bob;b@x;555;\"two\r\nlines\"\r\n"
        ";;only@x;;\r\n"
        "Sol;\"Cy\r\n");
    // The separator is detected from the decoded text, after the byte-order mark has been removed.
    CsvMapping mapping{csv::detectDelimiter(text), true, {}};
    ASSERT_EQ(mapping.delimiter, ';');
    mapping.columns = csv::guessColumns(
        {"Surname", "Given Name", "E-mail", "Business Phone", "Comments"}, phoneCsvFields());
    // Field indexes follow the export header: 1 is Last Name, 0 First Name, 4 Business Phone and 8
    // Notes, while -1 leaves E-mail unmapped.
    EXPECT_EQ(mapping.columns, (std::vector<int>{1, 0, -1, 4, 8}));
    const ContactImport r = importPhoneCsv(FileSystem::posix(), text, mapping, working, 2, counter);
    ASSERT_TRUE(r.status.ok());
    EXPECT_EQ(importSummaryText(r.summary, "contacts"),
              "1 contacts imported, 2 skipped\n"
              "1 skipped: the row has no value in the chosen columns (at line 4).\n"
              "1 skipped: a quote opened in the row is never closed (at line 5).");
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].lastName, "Ray");
    EXPECT_EQ(got[1].firstName, "Bob");
    EXPECT_EQ(got[1].workPhone, "555");
    // No notes field was given, so the unmapped e-mail is dropped and the notes hold only the
    // Comments value.
    EXPECT_EQ(got[1].notes, "two\r\nlines");
    EXPECT_EQ(got[1].recId, 2);
    expectOnlyWorkingPair();
}

TEST_F(PhoneContactsTest, ProgramsCsvFilesArriveWhole) {
    // A webmail export: UTF-8 with a mark, one row in Windows-1252, a note with a bare LF.
    ContactImport r = importCsvFile("webmail.csv");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(r.summary.imported, 3);
    EXPECT_EQ(r.summary.skipped(), 0);
    EXPECT_EQ(r.summary.keptInNotes, 8 + 7 + 2);
    std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].lastName, "\xE5\xB1\xB1\xE7\x94\xB0");  // not read as Windows-1252
    EXPECT_EQ(got[0].notes,
              "first\r\nsecond\r\nName: Taro Yamada\r\nBirthday: 1980-04-01\r\n"
              "E-mail 1 - Type: * Home\r\nE-mail 1 - Value: taro@example.jp\r\n"
              "Phone 1 - Type: Mobile\r\nPhone 1 - Value: +81 90 1234 5678\r\n"
              "Organization 1 - Name: \xE5\xB1\xB1\xE7\x94\xB0\xE5\x95\x86\xE4\xBA\x8B\r\n"
              "Organization 1 - Title: \xE9\x83\xA8\xE9\x95\xB7");
    EXPECT_NE(got[1].notes.find("Phone 1 - Value: +1-418-656-9254;ext=102"), std::string::npos);
    EXPECT_EQ(got[2].lastName, "M\xC3\xBCller");
    EXPECT_EQ(got[2].notes, "Name: Jos\xC3\xA9 M\xC3\xBCller\r\nE-mail 1 - Value: jose@example.es");

    // A mail client's semicolon file in Windows-1252: a stray quote is text, a ragged row's
    // surplus value is kept.
    fs::remove(working.table);
    fs::remove(working.index);
    r = importCsvFile("desktop_1252.csv");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(r.summary.imported, 2);
    EXPECT_EQ(r.summary.keptInNotes, 3 + 4);
    got = all();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].lastName, "Gro\xC3\x9F");
    EXPECT_EQ(got[0].workPhone, "030 1234");
    EXPECT_EQ(got[0].notes,
              "Gr\xC3\xB6\xC3\x9F"
              "e 5\" Zoll\r\nMobile Phone: 0170 555\r\nHome City: K\xC3\xB6ln\r\n"
              "Home Postal Code: 50667");
    EXPECT_EQ(got[1].notes,
              "\xE2\x82\xAC extra\r\nMobile Phone: 0171 999\r\nHome City: Z\xC3\xBCrich\r\n"
              "Home Postal Code: 8001\r\nColumn 9: surplus");

    // A spreadsheet's "Unicode text": UTF-16 with TABs.
    fs::remove(working.table);
    fs::remove(working.index);
    r = importCsvFile("unicode_text.txt");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(r.summary.imported, 2);
    got = all();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].firstName, "\xCE\x99\xCF\x89\xCE\xAC\xCE\xBD\xCE\xBD\xCE\xB7\xCF\x82");
    EXPECT_EQ(got[0].homePhone, "+30 21 0000");
    EXPECT_EQ(got[0].notes,
              "\xD0\xB4\xD0\xB2\xD0\xB0\r\n\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB8");
    EXPECT_EQ(got[1].lastName,
              "\xC5\xBB"
              "ak");
}

TEST_F(PhoneContactsTest, VCardValuesWithNoFieldGoToTheNotes) {
    const ContactImport r = importFixture("v40_everything.vcf");
    ASSERT_TRUE(r.status.ok()) << r.status.message;
    EXPECT_EQ(r.summary.imported, 2);  // the card with only an e-mail address too
    // The single cut is the preferred work number losing its ";ext=102", whose whole value ends
    // the notes.
    EXPECT_EQ(r.summary.cut, 1);
    EXPECT_EQ(r.summary.keptInNotes, 15);
    const std::vector<PhoneEntry> got = all();
    ASSERT_EQ(got.size(), 2u);
    const PhoneEntry& e = got[0];
    EXPECT_EQ(e.lastName, "Tremblay");
    EXPECT_EQ(e.firstName, "Marie Claire");
    EXPECT_EQ(e.company, "Universit\xC3\xA9 Laval");
    EXPECT_EQ(e.workPhone, "+1-418-656-9254");  // the preferred one, cut before ";ext="
    EXPECT_EQ(e.homePhone, "+1-418-555-0000");
    EXPECT_EQ(e.fax, "+1-418-555-0001");
    EXPECT_EQ(e.notes,
              "Nickname: Mimi\r\nBirthday: 19800401\r\nTitle: Research Director\r\n"
              "E-mail: marie@example.ca\r\nE-mail: mimi@example.org\r\n"
              "URL: https://example.ca/~marie\r\nCategories: friends,work\r\n"
              "Work telephone: +1-418-656-2131\r\nHome telephone label: Boat\r\nMobile: "
              "+1-581-555-0199\r\n"
              "Department: Physics, Optics Lab\r\nPrefix: Dr.\r\nSuffix: PhD\r\n"
              "Work telephone: +1-418-656-9254;ext=102");
    EXPECT_EQ(got[1].notes, "E-mail: only@example.com");
}

TEST_F(PhoneContactsTest, UnicodeVCardsAreRead) {
    // The 3.0 fixture saved as UTF-16 LE without a mark and as UTF-16 BE with one.
    const std::string utf8 = slurp(test::dataDir() + "/contacts/v30_grouped.vcf");
    // The copies are made by putting a zero byte after each ASCII byte (little-endian, no mark) or
    // before it (big-endian, with FE FF in front).
    for (const bool little : {true, false}) {
        std::string bytes = little ? "" : "\xFE\xFF";
        for (unsigned char c : utf8) {
            // Padding with a zero byte gives valid UTF-16 only for bytes below 0x80, so a
            // non-ASCII byte in the fixture stops the test here.
            ASSERT_LT(c, 0x80);  // the fixture is ASCII
            bytes += little ? std::string{static_cast<char>(c), '\0'}
                            : std::string{'\0', static_cast<char>(c)};
        }
        fs::remove(working.table);
        fs::remove(working.index);
        const ContactImport r = importCards(bytes);
        ASSERT_TRUE(r.status.ok()) << r.status.message;
        EXPECT_EQ(r.summary.imported, 2) << little;
        EXPECT_EQ(all().at(0).lastName, "O'Hara") << little;
    }
}

}  // namespace
}  // namespace ledgerly
