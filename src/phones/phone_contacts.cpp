#include "phones/phone_contacts.h"

#include <cstring>

#include "engine/text_codec.h"
#include "store/exchange_format.h"
#include "store/list_kind.h"

namespace ledgerly {

namespace {

// The width of a field of the telephone table, in bytes.
std::size_t widthOf(const char* name) {
    for (const TableField& f : PhoneTable::layout().fields) {
        if (std::strcmp(f.name, name) == 0) {
            return static_cast<std::size_t>(f.length);
        }
    }
    return 0;
}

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
    return {&e.firstName, &e.lastName,    &e.company,         &e.homePhone, &e.workPhone,
            &e.fax,       &e.homeAddress, &e.businessAddress, &e.notes};
}

void appendProperty(std::string& out, std::string_view name, std::string_view value) {
    vcard::appendLine(out, name, value);
}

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
    c.resize(7);
    const std::string place = joinNonEmpty({c[3], c[4], c[5]}, " ");
    return joinNonEmpty({c[0], c[1], c[2], place, c[6]}, "\r\n");
}

struct Pending {
    std::string value;
    const char* label;  // its name in the notes
};

}  // namespace

const CsvFieldList& phoneCsvFields() {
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

std::vector<std::string> phoneCsvValues(const PhoneEntry& entry) {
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
    for (std::size_t i = 0; i < members.size() && i < values.size(); ++i) {
        *members[i] = values[i];
    }
    return e;
}

void appendPhoneVCard(std::string& out, const PhoneEntry& entry, VCardVersion version) {
    using engine::text::toUtf8;
    const std::string first = toUtf8(entry.firstName);
    const std::string last = toUtf8(entry.lastName);
    const std::string company = toUtf8(entry.company);
    out += "BEGIN:VCARD\r\n";
    out += version == VCardVersion::V4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n";
    appendProperty(out, "N", vcard::escape(last) + ";" + vcard::escape(first) + ";;;");
    std::string formatted = joinNonEmpty({first, last}, " ");
    appendProperty(out, "FN", vcard::escape(formatted.empty() ? company : formatted));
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
            appendProperty(out, name, ";;" + vcard::escape(toUtf8(*value)) + ";;;;");
        }
    }
    if (!entry.notes.empty()) {
        appendProperty(out, "NOTE", vcard::escape(toUtf8(entry.notes)));
    }
    out += "END:VCARD\r\n";
}

CardEntry phoneEntryFromVCard(const VCard& card) {
    CardEntry result;
    PhoneEntry& e = result.entry;
    const VCardProperty* n = nullptr;
    const VCardProperty* fn = nullptr;
    const VCardProperty* org = nullptr;
    std::vector<std::string> notes;
    std::vector<Pending> phones;     // not typed home, work or fax
    std::vector<Pending> addresses;  // not typed home or work
    std::vector<Pending> extra;      // for the notes

    auto place = [&extra](std::string& field, std::string value, const char* label) {
        if (value.empty()) {
            return;
        }
        if (field.empty()) {
            field = std::move(value);
        } else {
            extra.push_back({std::move(value), label});
        }
    };

    for (const VCardProperty& p : card.properties) {
        if (p.name == "N" && n == nullptr) {
            n = &p;
        } else if (p.name == "FN" && fn == nullptr) {
            fn = &p;
        } else if (p.name == "ORG" && org == nullptr) {
            org = &p;
        } else if (p.name == "NOTE") {
            notes.push_back(vcard::unescape(p.value));
        } else if (p.name == "TEL") {
            std::string number = vcard::unescape(p.value);
            if (number.size() >= 4 &&
                (number.compare(0, 4, "tel:") == 0 || number.compare(0, 4, "TEL:") == 0)) {
                number.erase(0, 4);  // a 4.0 telephone URI
            }
            if (p.hasType("fax")) {
                place(e.fax, std::move(number), "Fax");
            } else if (p.hasType("home")) {
                place(e.homePhone, std::move(number), "Home telephone");
            } else if (p.hasType("work")) {
                place(e.workPhone, std::move(number), "Work telephone");
            } else if (!number.empty()) {
                phones.push_back({std::move(number), p.hasType("cell") ? "Mobile" : "Telephone"});
            }
        } else if (p.name == "ADR") {
            std::string address = addressText(p.value);
            if (p.hasType("home")) {
                place(e.homeAddress, std::move(address), "Home address");
            } else if (p.hasType("work")) {
                place(e.businessAddress, std::move(address), "Business address");
            } else if (!address.empty()) {
                addresses.push_back({std::move(address), "Address"});
            }
        }
    }
    for (Pending& p : phones) {
        std::string& field = e.homePhone.empty() ? e.homePhone : e.workPhone;
        place(field, std::move(p.value), p.label);
    }
    for (Pending& p : addresses) {
        std::string& field = e.homeAddress.empty() ? e.homeAddress : e.businessAddress;
        place(field, std::move(p.value), p.label);
    }

    if (org != nullptr) {
        e.company = vcard::components(org->value).front();
    }
    if (n != nullptr) {
        std::vector<std::string> c = vcard::components(n->value);
        c.resize(3);
        e.lastName = c[0];
        e.firstName = joinNonEmpty({c[1], c[2]}, " ");
    }
    if (e.firstName.empty() && e.lastName.empty() && fn != nullptr) {
        const std::string formatted = vcard::unescape(fn->value);
        if (formatted != e.company) {
            const std::size_t blank = formatted.rfind(' ');
            if (blank == std::string::npos) {
                e.lastName = formatted;
            } else {
                e.firstName = formatted.substr(0, blank);
                e.lastName = formatted.substr(blank + 1);
            }
        }
    }

    std::vector<std::string> noteLines;
    for (std::string& note : notes) {
        noteLines.push_back(std::move(note));
    }
    for (const Pending& p : extra) {
        noteLines.push_back(std::string(p.label) + ": " + oneLine(p.value));
    }
    e.notes = joinNonEmpty(noteLines, "\r\n");
    result.keptInNotes = static_cast<long>(extra.size());

    const std::pair<std::string*, const char*> fields[] = {
        {&e.firstName, "FNAME"},     {&e.lastName, "LNAME"},           {&e.company, "COMPANY"},
        {&e.homePhone, "HOME"},      {&e.workPhone, "WORK"},           {&e.fax, "FAX"},
        {&e.homeAddress, "ADDRESS"}, {&e.businessAddress, "ADDRESSB"}, {&e.notes, "NOTES"},
    };
    for (const auto& [value, name] : fields) {
        result.cut += fitToWidth(*value, widthOf(name)) ? 1 : 0;
        result.empty = result.empty && value->empty();
    }
    return result;
}

FileStatus buildPhoneVCards(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, VCardVersion version,
                            std::string& out, const ExchangeProgress& progress) {
    return buildListExport<PhoneTable, PhoneEntry>(
        table, recIds, recNos,
        [&](const PhoneEntry& entry) { appendPhoneVCard(out, entry, version); }, progress);
}

FileStatus buildPhoneCsv(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                         const std::vector<std::int32_t>& recNos, std::string& out,
                         const ExchangeProgress& progress) {
    csv::appendHeader(out, phoneCsvFields());
    return buildListExport<PhoneTable, PhoneEntry>(
        table, recIds, recNos,
        [&](const PhoneEntry& entry) { csv::appendRow(out, phoneCsvValues(entry)); }, progress);
}

ContactImport importPhoneVCards(FileSystem& fs, std::string_view bytes, const TablePair& working,
                                std::int32_t nextRecordId, std::uint16_t& workingCopyCounter,
                                const ExchangeProgress& progress) {
    VCardReader reader(bytes);
    VCard card;
    ImportSummary summary;
    ContactImport result = appendImported<PhoneTable, PhoneEntry>(
        fs, kPhoneKind, working, nextRecordId, workingCopyCounter, [&](PhoneEntry& entry) {
            while (reader.next(card)) {
                if (progress) {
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
        progress);
}

}  // namespace ledgerly
