// Writes the vCard (4.0 and 3.0) and CSV exports of a small directory of awkward entries into a
// folder, with the entries themselves as JSON, for contacts_interop.py to read with other
// programs' readers.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "phones/phone_contacts.h"

using namespace ledgerly;

namespace {

std::string json(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Three entries: the first puts the vCard and CSV delimiters, quotes, backslashes, a tab and CRLF
// breaks into most fields, the second has only non-ASCII names and notes, and the third sets just
// a company and a work number.
std::vector<PhoneEntry> sampleEntries() {
    PhoneEntry a;
    a.firstName = "Ann;Marie, \"Jo\"";
    a.lastName = "O\\Brien\tTab";
    a.company = "Smith, Jones & Co; Ltd";
    a.homeAddress = "1 Main St, Apt 2\r\nSpringfield; IL\r\nUSA";
    // The literal is split because a hex escape takes every hex digit after it, so "\x9Fe" would
    // be read as one escape.
    a.businessAddress =
        "Hauptstra\xC3\x9F"
        "e 1\r\n10115 Berlin";
    a.homePhone = "+1 (555) 010-0000";
    a.workPhone = "555,0101;x2";
    a.fax = "555 0102";
    // The 120 repeated letters make the notes longer than one 75-octet vCard line.
    a.notes = "line one\r\n\"quoted\", commas; semis\\back\r\n" + std::string(120, 'n');
    PhoneEntry b;
    b.firstName = "\xE5\xA4\xAA\xE9\x83\x8E";                         // CJK
    b.lastName = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2";  // Cyrillic
    b.notes = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC \xF0\x9F\x93\x9E";
    PhoneEntry c;
    c.company = "Acme";
    c.workPhone = "555-0300";
    return {a, b, c};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contacts_sample FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<PhoneEntry> entries = sampleEntries();
    PhoneTable table(dir + "/SAMPLE.DTP");
    // Both files of the table are removed first, so the appends below start from an empty table
    // and the record numbers match the RECIDs.
    std::remove(table.dataPath().c_str());
    std::remove(table.indexPath().c_str());
    std::vector<std::int32_t> ids;
    for (PhoneEntry& e : entries) {
        // Each RECID is its position plus one, so ids ends up as 1, 2, 3.
        e.recId = static_cast<std::int32_t>(ids.size() + 1);
        ids.push_back(e.recId);
        if (!table.append(e).ok()) {
            return 1;
        }
    }
    // Binary mode keeps the CRLF bytes of the exports as they are, and trunc replaces whatever an
    // earlier run left.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    };
    std::string v4, v3, csvText;
    // All three exports must succeed before any of the files is written.
    if (!buildPhoneVCards(table, ids, ids, VCardVersion::V4, v4).ok() ||
        !buildPhoneVCards(table, ids, ids, VCardVersion::V3, v3).ok() ||
        !buildPhoneCsv(table, ids, ids, csvText).ok()) {
        return 1;
    }
    write("cards4.vcf", v4);
    write("cards3.vcf", v3);
    write("entries.csv", csvText);
    // Builds the expected values from the entries in memory through phoneCsvValues, as one inner
    // array per entry, so the reading script has something to compare the other programs' results
    // with.
    std::string out = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string> values = phoneCsvValues(entries[i]);
        out += "  [";
        for (std::size_t v = 0; v < values.size(); ++v) {
            out += (v > 0 ? ", " : "") + json(values[v]);
        }
        out += i + 1 < entries.size() ? "],\n" : "]\n";
    }
    write("expected.json", out + "]\n");
    return 0;
}
