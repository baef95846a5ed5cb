// Glossary CSV files for glossary_csv_interop.py to check against Python's csv module.
//   glossary_csv_sample export FOLDER       writes entries.csv (the export of a few awkward
//                                           entries) and expected.json (their values)
//   glossary_csv_sample import FILE FOLDER  imports FILE into a new table with the delimiter and
//                                           columns guessed as the dialog guesses them, and
//                                           writes the entries' values to imported.json
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "glossary/glossary_csv.h"

using namespace ledgerly;
using namespace std::chrono;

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

void writeJson(const std::string& path, const std::vector<GlossaryEntry>& entries) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The values come from glossaryCsvValues, so the JSON holds each field in the same text
        // form the CSV writer uses.
        const std::vector<std::string> values = glossaryCsvValues(entries[i]);
        out += "  [";
        for (std::size_t v = 0; v < values.size(); ++v) {
            out += (v > 0 ? ", " : "") + json(values[v]);
        }
        out += i + 1 < entries.size() ? "],\n" : "]\n";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << out << "]\n";
}

GlossaryEntry entry(std::string title, std::string subject, year_month_day date, std::string text) {
    GlossaryEntry e;
    e.title = std::move(title);
    e.subject = std::move(subject);
    e.date = date;
    e.glossary = std::move(text);
    return e;
}

std::vector<GlossaryEntry> sampleEntries() {
    std::string longText;
    for (int i = 0; i < 100; ++i) {
        longText += "Line " + std::to_string(i) + ", \"quoted\";\tand so on: 0123456789\r\n";
    }
    longText.resize(4000, '.');
    return {
        entry("Comma, \"quoted\"; semi", "Tab\there", year{1900} / January / 1,
              "line one\r\n\"two\", three;\r\n\r\nfour"),
        entry("\xE5\xA4\xAA\xE9\x83\x8E", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
              year{2199} / December / 31,
              "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC \xF0\x9F\x93\x9E"),
        entry("Long", "", year{2026} / December / 17, longText),
    };
}

std::vector<GlossaryEntry> all(GlossaryTable& table) {
    std::vector<std::int32_t> recNos;
    // Record numbers 1 to count are read in table order, which is the order the import appended
    // them.
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        recNos.push_back(i);
    }
    std::vector<GlossaryEntry> out;
    table.readAll(recNos, out);
    return out;
}

int exportSample(const std::string& dir) {
    std::vector<GlossaryEntry> entries = sampleEntries();
    GlossaryTable table(dir + "/SAMPLE.DTG");
    // The old data and index files are removed so that the appends start from an empty table and
    // the ids run 1 to 3.
    std::remove(table.dataPath().c_str());
    std::remove(table.indexPath().c_str());
    std::vector<std::int32_t> ids;
    for (GlossaryEntry& e : entries) {
        e.recId = static_cast<std::int32_t>(ids.size() + 1);
        ids.push_back(e.recId);
        if (!table.append(e).ok()) {
            return 1;
        }
    }
    std::string csvText;
    if (!buildGlossaryCsv(table, ids, ids, csvText).ok()) {
        return 1;
    }
    std::ofstream(dir + "/entries.csv", std::ios::binary | std::ios::trunc) << csvText;
    writeJson(dir + "/expected.json", entries);
    return 0;
}

int importSample(const std::string& file, const std::string& dir) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The bytes are decoded before the delimiter is guessed, then the first row is read as the
    // header and mapped to fields, the same steps the import dialog takes.
    const std::string text = csv::decode(bytes.str());
    CsvMapping mapping{csv::detectDelimiter(text), true, {}};
    std::vector<std::string> header;
    CsvReader(text, mapping.delimiter).next(header);
    mapping.columns = csv::guessColumns(header, glossaryCsvFields());
    const TablePair working{dir + "/IMPORT.DTG", dir + "/IMPORT.DGX"};
    // A previous run's table is removed so the import starts empty and numbers from 1.
    std::remove(working.table.c_str());
    std::remove(working.index.c_str());
    std::uint16_t counter = 0;
    // A fixed date is passed in place of today's, so entries without a date give the same JSON on
    // every run.
    const ContactImport r = importGlossaryCsv(FileSystem::posix(), text, mapping, working, 1,
                                              counter, year{2026} / December / 17);
    if (!r.status.ok()) {
        std::fprintf(stderr, "%s\n", r.status.message.c_str());
        return 1;
    }
    GlossaryTable table(working.table);
    writeJson(dir + "/imported.json", all(table));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes are 0 for success, 1 when writing or importing fails, and 2 for bad arguments.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "export" && argc == 3) {
        return exportSample(argv[2]);
    }
    if (mode == "import" && argc == 4) {
        return importSample(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: glossary_csv_sample export FOLDER | import FILE FOLDER\n");
    return 2;
}
