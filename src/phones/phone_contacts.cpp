/*
 * Converts telephone directory entries to and from vCard and CSV text. On export, appendPhoneVCard
 * writes one card per entry and phoneCsvValues one row per entry, and buildListExport runs either
 * over the listed records. On vCard import, the bytes are first brought to UTF-8. appendImported
 * then pulls entries through a callback that reads one card at a time and maps it with
 * phoneEntryFromVCard, which fills the fields first and sends the rest into the notes. CSV rows
 * map by position, through csvMembers, whose order must match phoneCsvFields and CsvColumn.
 */
#include "phones/phone_contacts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "engine/text_codec.h"
#include "store/exchange_format.h"
#include "store/list_kind.h"
#include "store/text_encoding.h"

namespace ledgerly {

namespace {

// The width of a field of the telephone table, in bytes.
std::size_t widthOf(const char* name) {
    // A linear search of the table layout by name; a name not in the layout gives 0, which would
    // make any non-empty value count as too long.
    for (const TableField& f : PhoneTable::layout().fields) {
        if (std::strcmp(f.name, name) == 0) {
            return static_cast<std::size_t>(f.length);
        }
    }
    return 0;
}

// The enumerators follow the order of phoneCsvFields and csvMembers, so CsvNotes (8) is the index
// of Notes in both.
enum CsvColumn {
    CsvFirst,
    CsvLast,
    CsvCompany,
    CsvHome,
    CsvWork,
    CsvFax,
    CsvHomeAddress,
    CsvBusinessAddress,
    CsvNotes
};

// The nine texts of an entry in the order of phoneCsvFields().
std::vector<std::string*> csvMembers(PhoneEntry& e) {
    // The pointers point into e and are valid only while e lives.
    return {&e.firstName, &e.lastName,    &e.company,         &e.homePhone, &e.workPhone,
            &e.fax,       &e.homeAddress, &e.businessAddress, &e.notes};
}

void appendProperty(std::string& out, std::string_view name, std::string_view value) {
    vcard::appendLine(out, name, value);
}

// Empty parts are dropped along with their separators: {"a", "", "b"} with ", " gives "a, b", and
// all-empty parts give "".
std::string joinNonEmpty(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += separator;
        }
        out += p;
    }
    return out;
}

// Several lines on one, for a line of the notes.
std::string oneLine(const std::string& text) {
    std::string out;
    // Only a CR LF pair becomes ", "; a lone CR or LF is copied as it is. "1 High St\r\nTown"
    // becomes "1 High St, Town".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += ", ";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An ADR value as address lines: post box, extended address, street, "locality region code",
// country.
std::string addressText(const std::string& value) {
    std::vector<std::string> c = vcard::components(value);
    // Padding to seven components keeps short values in range; components past the seventh are
    // dropped. ";;1 High St;Town;;12345;" gives "1 High St\r\nTown 12345".
    c.resize(7);
    const std::string place = joinNonEmpty({c[3], c[4], c[5]}, " ");
    return joinNonEmpty({c[0], c[1], c[2], place, c[6]}, "\r\n");
}

// The formatted name of an entry with no name, company or number.
constexpr const char* kNoName = "(no name)";

// One 64-bit mix step (splitmix64): every input bit spreads over the output.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A UUID of its own for an entry, the same at every export of the document.
std::string entryUid(std::uint32_t documentId, std::int32_t recId) {
    // The document id fills the high 32 bits and the RECID's bit pattern the low 32, so a negative
    // RECID is taken as its unsigned value.
    const std::uint64_t key = (std::uint64_t{documentId} << 32) | static_cast<std::uint32_t>(recId);
    std::uint64_t hi = mix(key);
    // lo is mixed from hi, so both halves depend on the whole key.
    std::uint64_t lo = mix(hi ^ 0x6C65646765726C79ULL);
    // Bits 12 to 15 of hi form the first digit of the third group, so that group always prints as
    // 8xxx.
    hi = (hi & ~0xF000ULL) | 0x8000ULL;                         // version 8: made by this program
    // The top two bits of lo become 10.
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // the RFC variant
    // "urn:uuid:" is 9 characters and the UUID is 36, so 46 bytes with the terminator fit in 48.
    char text[48];
    std::snprintf(text, sizeof text, "urn:uuid:%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(hi >> 32),
                  static_cast<unsigned long long>((hi >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(hi & 0xFFFF),
                  static_cast<unsigned long long>(lo >> 48),
                  static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    return text;
}

// A value held back until typed values have taken their fields; source gives the property's group
// when its label is looked up.
struct Pending {
    std::string value;
    const char* label;  // its name in the notes
    const VCardProperty* source = nullptr;
};

}  // namespace

const CsvFieldList& phoneCsvFields() {
    // Built once on first use; the field widths come from the table layout, and the order must
    // match CsvColumn.
    static const CsvFieldList fields = {
        {"First Name", {"Given Name", "First", "Forename"}, widthOf("FNAME"), false},
        {"Last Name", {"Surname", "Family Name", "Last"}, widthOf("LNAME"), false},
        {"Company",
         {"Organization", "Organisation", "Company Name", "Org"},
         widthOf("COMPANY"),
         false},
        {"Home Phone",
         {"Home Telephone", "Phone Home", "Telephone Home", "Home Phone Number", "Phone",
          "Telephone"},
         widthOf("HOME"),
         false},
        {"Business Phone",
         {"Work Phone", "Office Phone", "Business Telephone", "Work Telephone", "Phone Work",
          "Company Main Phone"},
         widthOf("WORK"),
         false},
        {"Fax",
         {"Business Fax", "Work Fax", "Home Fax", "Fax Number", "Telefax"},
         widthOf("FAX"),
         false},
        {"Home Address",
         {"Address", "Home Street", "Street", "Home Address Street", "Address Home"},
         widthOf("ADDRESS"),
         true},
        {"Business Address",
         {"Work Address", "Business Street", "Office Address", "Address Work", "Company Address"},
         widthOf("ADDRESSB"),
         true},
        {"Notes", {"Note", "Comments", "Comment", "Remarks"}, widthOf("NOTES"), true},
    };
    return fields;
}

int phoneCsvNotesField() {
    return CsvNotes;
}

std::vector<std::string> phoneCsvValues(const PhoneEntry& entry) {
    // csvMembers needs a non-const entry, hence the copy; each value is passed through toUtf8.
    PhoneEntry copy = entry;
    std::vector<std::string> values;
    for (std::string* member : csvMembers(copy)) {
        values.push_back(engine::text::toUtf8(*member));
    }
    return values;
}

PhoneEntry phoneEntryFromCsv(const std::vector<std::string>& values) {
    PhoneEntry e;
    std::vector<std::string*> members = csvMembers(e);
    // Extra values are ignored, and members with no value stay empty.
    for (std::size_t i = 0; i < members.size() && i < values.size(); ++i) {
        *members[i] = values[i];
    }
    return e;
}

void appendPhoneVCard(std::string& out, const PhoneEntry& entry, VCardVersion version,
                      std::uint32_t documentId) {
    using engine::text::toUtf8;
    const std::string first = toUtf8(entry.firstName);
    const std::string last = toUtf8(entry.lastName);
    const std::string company = toUtf8(entry.company);
    out += "BEGIN:VCARD\r\n";
    out += version == VCardVersion::V4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n";
    // N is family;given with the additional names, prefix and suffix left empty.
    appendProperty(out, "N", vcard::escape(last) + ";" + vcard::escape(first) + ";;;");
    // FN is never empty: the names, else the company, else a number, else "(no name)".
    std::string formatted = joinNonEmpty({first, last}, " ");
    // Only the first non-empty text is kept: once formatted is set, the later candidates change
    // nothing.
    for (const std::string* other : {&company, &entry.homePhone, &entry.workPhone, &entry.fax}) {
        if (formatted.empty()) {
            formatted = toUtf8(*other);
        }
    }
    appendProperty(out, "FN", vcard::escape(formatted.empty() ? kNoName : formatted));
    // The UID depends only on documentId and recId, so every export of an entry gives it the same
    // UID.
    appendProperty(out, "UID", entryUid(documentId, entry.recId));
    if (!company.empty()) {
        appendProperty(out, "ORG", vcard::escape(company));
    }
    const std::pair<const char*, const std::string*> phones[] = {
        {"TEL;TYPE=home", &entry.homePhone},
        {"TEL;TYPE=work", &entry.workPhone},
        {"TEL;TYPE=fax", &entry.fax},
    };
    for (const auto& [name, value] : phones) {
        if (!value->empty()) {
            appendProperty(out, name, vcard::escape(toUtf8(*value)));
        }
    }
    const std::pair<const char*, const std::string*> addresses[] = {
        {"ADR;TYPE=home", &entry.homeAddress},
        {"ADR;TYPE=work", &entry.businessAddress},
    };
    for (const auto& [name, value] : addresses) {
        if (!value->empty()) {
            // The whole address goes in the street component, the third of seven: ";;street;;;;".
            appendProperty(out, name, ";;" + vcard::escape(toUtf8(*value)) + ";;;;");
        }
    }
    if (!entry.notes.empty()) {
        appendProperty(out, "NOTE", vcard::escape(toUtf8(entry.notes)));
    }
    out += "END:VCARD\r\n";
}

namespace {

// Properties with no field of their own that are kept in the notes, with their label there.
struct NotesProperty {
    const char* name;
    const char* label;
    bool structured;  // its components are joined by blanks
};
// Each listed property that is found adds a notes line in card order, labelled by its group's
// label or else by the label here.
constexpr NotesProperty kNotesProperties[] = {
    {"EMAIL", "E-mail", false},
    {"BDAY", "Birthday", false},
    {"ANNIVERSARY", "Anniversary", false},
    {"TITLE", "Title", false},
    {"ROLE", "Role", false},
    {"URL", "URL", false},
    {"NICKNAME", "Nickname", false},
    {"CATEGORIES", "Categories", false},
    {"IMPP", "Messaging", false},
    {"X-AIM", "AIM", false},
    {"X-JABBER", "Jabber", false},
    {"X-SKYPE", "Skype", false},
    {"RELATED", "Related", false},
    {"X-ABRELATEDNAMES", "Related", false},
    {"X-PHONETIC-FIRST-NAME", "Phonetic first name", false},
    {"X-PHONETIC-LAST-NAME", "Phonetic last name", false},
};

// An address book's own label: "_$!<Mobile>!$_" reads "Mobile"; standard is set for those.
std::string cleanLabel(std::string label, bool* standard) {
    *standard = label.size() > 8 && label.compare(0, 4, "_$!<") == 0 &&
                label.compare(label.size() - 4, 4, ">!$_") == 0;
    return *standard ? label.substr(4, label.size() - 8) : label;
}

// Either TYPE=pref or a PREF parameter counts; the parameter's value is not looked at.
bool preferred(const VCardProperty& p) {
    if (p.hasType("pref")) {
        return true;
    }
    for (const auto& [name, value] : p.params) {
        if (name == "PREF") {
            return true;
        }
    }
    return false;
}

}  // namespace

// Works in passes. First it reads the group labels, and then it reads the properties with the
// preferred ones first. Held-back untyped numbers and addresses come next, then the names from
// ORG, N and FN, and then the cuts of overlong values. Last comes the assembly of the notes and
// the empty check.
CardEntry phoneEntryFromVCard(const VCard& card) {
    CardEntry result;
    PhoneEntry& e = result.entry;
    const VCardProperty* n = nullptr;
    const VCardProperty* fn = nullptr;
    const VCardProperty* org = nullptr;
    std::vector<std::string> notes;
    std::vector<Pending> phones;                             // not typed home, work or fax
    std::vector<Pending> mobiles;                            // for the home number when it is free
    std::vector<Pending> addresses;                          // not typed home or work
    std::vector<std::pair<std::string, std::string>> extra;  // label and value, for the notes

    // The labels grouped properties carry ("item1.X-ABLabel").
    std::vector<std::pair<std::string, std::string>> groupLabels;
    // The group labels are gathered before any property is placed, so a label that follows its
    // property in the card still applies.
    for (const VCardProperty& p : card.properties) {
        if (p.name == "X-ABLABEL" && !p.group.empty()) {
            groupLabels.emplace_back(p.group, vcard::unescape(p.value));
        }
    }
    // The label of p in the notes: its group's own label, else fallback.
    auto labelOf = [&groupLabels](const VCardProperty& p, const char* fallback) {
        // The first label of the group with non-empty text wins; unlike keepCustomLabel, standard
        // labels count here.
        for (const auto& [group, label] : groupLabels) {
            bool standard = false;
            const std::string clean = cleanLabel(label, &standard);
            if (group == p.group && !clean.empty()) {
                return clean;
            }
        }
        return std::string(fallback);
    };
    // A custom label of a property that went to a field is kept as "<field> label: <label>".
    auto keepCustomLabel = [&](const VCardProperty& p, const char* fieldLabel) {
        for (const auto& [group, label] : groupLabels) {
            bool standard = false;
            const std::string clean = cleanLabel(label, &standard);
            // Standard labels such as "Mobile" are not kept, because the field already says what
            // they say.
            if (group == p.group && !standard && !clean.empty()) {
                extra.emplace_back(std::string(fieldLabel) + " label", clean);
            }
        }
    };
    // fieldLabel names the field in a kept label when it is not label.
    auto place = [&](std::string& field, std::string value, const VCardProperty& p,
                     const char* label, const char* fieldLabel = nullptr) {
        // An empty value neither fills a field nor adds a notes line.
        if (value.empty()) {
            return;
        }
        // The first value to reach a field keeps it; later ones go to the notes under their
        // group's label, else under label.
        if (field.empty()) {
            field = std::move(value);
            keepCustomLabel(p, fieldLabel != nullptr ? fieldLabel : label);
        } else {
            extra.emplace_back(labelOf(p, label), std::move(value));
        }
    };

    // Preferred numbers and addresses take the fields before the others.
    std::vector<const VCardProperty*> ordered;
    for (const VCardProperty& p : card.properties) {
        ordered.push_back(&p);
    }
    // stable_partition keeps card order both among preferred and among other properties.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const VCardProperty* p) { return preferred(*p); });

    for (const VCardProperty* pp : ordered) {
        const VCardProperty& p = *pp;
        if (p.name == "N") {
            // Only the first N and FN are used; later ones are dropped.
            n = n == nullptr ? &p : n;
        } else if (p.name == "FN") {
            fn = fn == nullptr ? &p : fn;
        } else if (p.name == "ORG" && org == nullptr) {
            org = &p;
        } else if (p.name == "ORG") {
            // Each further ORG becomes an "Organization" line with its components joined by ", ".
            extra.emplace_back("Organization", joinNonEmpty(vcard::components(p.value), ", "));
        } else if (p.name == "NOTE") {
            notes.push_back(vcard::unescape(p.value));
        } else if (p.name == "TEL") {
            std::string number = vcard::unescape(p.value);
            // Only "tel:" or "TEL:" exactly is removed, not other cases.
            if (number.size() >= 4 &&
                (number.compare(0, 4, "tel:") == 0 || number.compare(0, 4, "TEL:") == 0)) {
                number.erase(0, 4);  // a 4.0 telephone URI
            }
            // The order of the tests decides: a TEL typed both fax and cell fills the fax number,
            // a pager always goes to the notes, and home wins over work.
            if (p.hasType("fax")) {
                place(e.fax, std::move(number), p, "Fax");
            } else if (p.hasType("cell") || p.hasType("mobile") || p.hasType("iphone")) {
                mobiles.push_back({std::move(number), "Mobile", &p});
            } else if (p.hasType("pager")) {
                extra.emplace_back(labelOf(p, "Pager"), std::move(number));
            } else if (p.hasType("home")) {
                place(e.homePhone, std::move(number), p, "Home telephone");
            } else if (p.hasType("work")) {
                place(e.workPhone, std::move(number), p, "Work telephone");
            } else if (!number.empty()) {
                phones.push_back({std::move(number), "Telephone", &p});
            }
        } else if (p.name == "ADR") {
            std::string address = addressText(p.value);
            if (p.hasType("home")) {
                place(e.homeAddress, std::move(address), p, "Home address");
            } else if (p.hasType("work")) {
                place(e.businessAddress, std::move(address), p, "Business address");
            } else if (!address.empty()) {
                addresses.push_back({std::move(address), "Address", &p});
            }
        } else {
            // A property not in kNotesProperties is passed over without a line.
            for (const NotesProperty& np : kNotesProperties) {
                if (p.name == np.name) {
                    std::string value = joinNonEmpty(vcard::components(p.value), " ");
                    if (!value.empty()) {
                        extra.emplace_back(labelOf(p, np.label), std::move(value));
                    }
                }
            }
        }
    }
    // Untyped numbers come after every typed one. Each takes the home number if it is free, else
    // the work number, else the notes. fieldLabel names the field actually tried, so a custom
    // label is kept under that field's name.
    for (Pending& p : phones) {
        const bool home = e.homePhone.empty();
        place(home ? e.homePhone : e.workPhone, std::move(p.value), *p.source, p.label,
              home ? "Home telephone" : "Work telephone");
    }
    // A mobile number is no work number: the home one when free, else the notes.
    for (Pending& p : mobiles) {
        // Mobiles come after the untyped numbers, so an untyped number takes the home field first.
        place(e.homePhone, std::move(p.value), *p.source, p.label, "Home telephone");
    }
    for (Pending& p : addresses) {
        // An untyped address fills the home address if it is empty, else the business address,
        // else the notes.
        std::string& field = e.homeAddress.empty() ? e.homeAddress : e.businessAddress;
        place(field, std::move(p.value), *p.source, p.label);
    }

    if (org != nullptr) {
        std::vector<std::string> c = vcard::components(org->value);
        // The first ORG component is the company; the rest become one "Department" line joined by
        // ", ".
        e.company = c.front();
        c.erase(c.begin());
        const std::string units = joinNonEmpty(c, ", ");
        if (!units.empty()) {
            extra.emplace_back("Department", units);
        }
    }
    if (n != nullptr) {
        std::vector<std::string> c = vcard::components(n->value);
        // N components are family, given, additional, prefix and suffix; the first name is the
        // given and additional names joined by a blank.
        c.resize(5);
        e.lastName = c[0];
        e.firstName = joinNonEmpty({c[1], c[2]}, " ");
        if (!c[3].empty()) {
            extra.emplace_back("Prefix", c[3]);
        }
        if (!c[4].empty()) {
            extra.emplace_back("Suffix", c[4]);
        }
    }
    // FN is used only when N gave no name. Values equal to the company, a number or kNoName are
    // skipped, so an FN written as a fallback is not read back as a name. "Mary Ann Smith" gives
    // "Mary Ann" and "Smith"; "Smith" gives only a last name.
    if (e.firstName.empty() && e.lastName.empty() && fn != nullptr) {
        // An FN that only stands in for a missing name gives none.
        const std::string formatted = vcard::unescape(fn->value);
        if (formatted != e.company && formatted != kNoName && formatted != e.homePhone &&
            formatted != e.workPhone && formatted != e.fax) {
            const std::size_t blank = formatted.rfind(' ');
            if (blank == std::string::npos) {
                e.lastName = formatted;
            } else {
                e.firstName = formatted.substr(0, blank);
                e.lastName = formatted.substr(blank + 1);
            }
        }
    }

    // A value longer than its field: the field holds a clean cut, the notes the whole value.
    const std::tuple<std::string*, const char*, const char*> fields[] = {
        {&e.firstName, "FNAME", "First name"},
        {&e.lastName, "LNAME", "Last name"},
        {&e.company, "COMPANY", "Company"},
        {&e.homePhone, "HOME", "Home telephone"},
        {&e.workPhone, "WORK", "Work telephone"},
        {&e.fax, "FAX", "Fax"},
        {&e.homeAddress, "ADDRESS", "Home address"},
        {&e.businessAddress, "ADDRESSB", "Business address"},
    };
    // The whole overlong value goes into the notes before cutCleanly trims the field, and each
    // such field adds one to cut. The notes themselves are cut below.
    for (const auto& [value, name, label] : fields) {
        if (value->size() > widthOf(name)) {
            extra.emplace_back(label, *value);
            cutCleanly(*value, widthOf(name));
            ++result.cut;
        }
    }

    // NOTE texts come first, then one "Label: value" line per extra, in the order the extras were
    // added; oneLine keeps multi-line values such as addresses on one line.
    std::vector<std::string> noteLines;
    for (std::string& note : notes) {
        noteLines.push_back(std::move(note));
    }
    for (const auto& [label, value] : extra) {
        noteLines.push_back(label + ": " + oneLine(value));
    }
    e.notes = joinNonEmpty(noteLines, "\r\n");
    // Every extra line is counted, including the full copies of overlong values.
    result.keptInNotes = static_cast<long>(extra.size());
    // An overlong notes text adds one more to cut.
    result.cut += cutCleanly(e.notes, widthOf("NOTES")) ? 1 : 0;

    // The entry is empty only when all eight fields and the notes are empty.
    for (const auto& [value, name, label] : fields) {
        result.empty = result.empty && value->empty();
    }
    result.empty = result.empty && e.notes.empty();
    return result;
}

FileStatus buildPhoneVCards(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, VCardVersion version,
                            std::string& out, const ExchangeProgress& progress,
                            std::uint32_t documentId) {
    return buildListExport<PhoneTable, PhoneEntry>(
        table, recIds, recNos,
        [&](const PhoneEntry& entry) { appendPhoneVCard(out, entry, version, documentId); },
        progress);
}

FileStatus buildPhoneCsv(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                         const std::vector<std::int32_t>& recNos, std::string& out,
                         const ExchangeProgress& progress) {
    // The header row is written before any record row.
    csv::appendHeader(out, phoneCsvFields());
    return buildListExport<PhoneTable, PhoneEntry>(
        table, recIds, recNos,
        [&](const PhoneEntry& entry) { csv::appendRow(out, phoneCsvValues(entry)); }, progress);
}

ContactImport importPhoneVCards(FileSystem& fs, std::string_view bytes, const TablePair& working,
                                std::int32_t nextRecordId, std::uint16_t& workingCopyCounter,
                                const ExchangeProgress& progress) {
    // A file in UTF-16 or UTF-32 is read as UTF-8.
    const UnicodeForm form = detectUnicodeForm(bytes);
    std::string converted;
    // Text with no Unicode marker, or with a UTF-8 marker, is read as it is. converted must
    // outlive the reader, because bytes then points into it.
    if (form != UnicodeForm::None && form != UnicodeForm::Utf8Bom) {
        converted = unicodeToUtf8(bytes, form);
        bytes = converted;
    }
    VCardReader reader(bytes);
    VCard card;
    ImportSummary summary;
    ContactImport result = appendImported<PhoneTable, PhoneEntry>(
        fs, kPhoneKind, working, nextRecordId, workingCopyCounter, [&](PhoneEntry& entry) {
            // Each call of the callback gives one entry, or returns false once the reader runs
            // out. Skipped cards don't end the call; it reads on to the next card.
            while (reader.next(card)) {
                if (progress) {
                    // Progress is reported as bytes read so far against all bytes.
                    progress(static_cast<long>(reader.position()), static_cast<long>(bytes.size()));
                }
                if (!card.ended) {
                    summary.skip("the card has no END:VCARD", card.line);
                    continue;
                }
                CardEntry mapped = phoneEntryFromVCard(card);
                if (mapped.empty) {
                    summary.skip("the card has no name, company, number, address or note",
                                 card.line);
                    continue;
                }
                summary.cut += mapped.cut;
                summary.keptInNotes += mapped.keptInNotes;
                entry = std::move(mapped.entry);
                return true;
            }
            return false;
        });
    // Only appendImported's imported count is kept; the skips, cuts and notes counts come from
    // this function's own summary.
    summary.imported = result.summary.imported;
    result.summary = std::move(summary);
    return result;
}

ContactImport importPhoneCsv(FileSystem& fs, std::string_view text, const CsvMapping& mapping,
                             const TablePair& working, std::int32_t nextRecordId,
                             std::uint16_t& workingCopyCounter, const ExchangeProgress& progress) {
    return importCsvRows<PhoneTable, PhoneEntry>(
        fs, kPhoneKind, text, phoneCsvFields(), mapping, working, nextRecordId, workingCopyCounter,
        [](std::vector<std::string>& values, PhoneEntry& entry, std::string*) {
            entry = phoneEntryFromCsv(values);
            return true;
        },
        progress, CsvNotes);
}

}  // namespace ledgerly
