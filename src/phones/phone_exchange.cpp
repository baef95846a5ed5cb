/*
 * Maps telephone entries to and from the shared exchange format. The Position enum indexes the
 * seven-row field list, the selection string and the per-entry pointer arrays. The Telephones slot
 * stands for home, work and fax instead of a single value. Export walks the selection one position
 * at a time, and import reverses the same mapping. The header, save and merge functions hand the
 * telephone types, table layout and defaults to the generic list helpers.
 */
#include "phones/phone_exchange.h"

#include "phones/phone_doc.h"
#include "store/archive_writer.h"
#include "store/document_files.h"
#include "store/list_doc.h"

namespace ledgerly {

namespace {

// The order must match the rows of phoneExchangeFields and the characters of the selection string.
enum Position { FirstName, LastName, Company, Telephones, HomeAddress, BusinessAddress, Notes };

}  // namespace

const ExchangeFieldList& phoneExchangeFields() {
    // Rows follow the Position order; reordering them changes what every selection string selects.
    static const ExchangeFieldList fields = {
        {"First Name", "First Name (1)", 1010, 1},
        {"Last Name", "Last Name (2)", 1011, 1},
        {"Company", "Company (3)", 1019, 1},
        {"All Telephones", "All Telephones (4)", 1007, 3},
        {"Home Address", "Home Address (5)", 104, 1},
        {"Business Address", "Business Address (5)", 105, 1},
        {"Notes", "Notes (6)", 1022, 1},
    };
    return fields;
}

void appendPhoneExport(std::string& out, const PhoneEntry& e, std::string_view selection,
                       bool asText) {
    // nullptr fills the Telephones slot, which the branch below handles without reading single.
    const std::string* single[] = {&e.firstName,   &e.lastName,        &e.company, nullptr,
                                   &e.homeAddress, &e.businessAddress, &e.notes};
    // The labelled numbers of the text layout; the views below point into them.
    std::string labelled[3];
    // values holds views, not copies, pointing into e and labelled, which both outlive the append
    // calls at the end.
    std::vector<std::string_view> values;
    // Seven positions plus two, because Telephones adds three values instead of one.
    values.reserve(std::size(single) + 2);
    // Only '1' selects a field, and positions past the end of a short selection are left out. For
    // example, "1101000" exports first name, last name and the three telephones.
    for (std::size_t p = 0; p < std::size(single) && p < selection.size(); ++p) {
        if (selection[p] != '1') {
            continue;
        }
        if (p != Telephones) {
            values.emplace_back(*single[p]);
        } else if (asText) {
            // In the text layout each number gets its kind as a prefix: a work number 123 becomes
            // "(W) 123", and an empty one still gives "(W) ".
            labelled[0].append("(H) ").append(e.homePhone);
            labelled[1].append("(W) ").append(e.workPhone);
            labelled[2].append("(F) ").append(e.fax);
            values.insert(values.end(), {labelled[0], labelled[1], labelled[2]});
        } else {
            // The database layout adds the three numbers unlabelled, in home, work, fax order.
            values.insert(values.end(), {e.homePhone, e.workPhone, e.fax});
        }
    }
    if (asText) {
        appendTextBlock(out, values);
    } else {
        appendDatabaseLine(out, values);
    }
}

PhoneEntry phoneEntryFromImport(const ImportRecord& record) {
    PhoneEntry e;
    std::string* single[] = {&e.firstName,   &e.lastName,        &e.company, nullptr,
                             &e.homeAddress, &e.businessAddress, &e.notes};
    std::string* phones[] = {&e.homePhone, &e.workPhone, &e.fax};
    // Positions beyond the seventh are ignored, and each single field keeps only the first value
    // of its position.
    for (std::size_t p = 0; p < record.values.size() && p < std::size(single); ++p) {
        const auto& values = record.values[p];
        for (std::size_t v = 0; v < values.size(); ++v) {
            if (p == Telephones) {
                // Any telephone value after the third is dropped.
                if (v < std::size(phones)) {
                    *phones[v] = values[v];
                }
            } else if (v == 0) {
                *single[p] = values[v];
            }
        }
    }
    return e;
}

FileStatus buildPhoneExport(PhoneTable& table, const std::vector<std::int32_t>& recIds,
                            const std::vector<std::int32_t>& recNos, std::string_view selection,
                            bool asText, std::string& out, const ExchangeProgress& progress) {
    return buildListExport<PhoneTable, PhoneEntry>(
        table, recIds, recNos,
        [&](const PhoneEntry& entry) { appendPhoneExport(out, entry, selection, asText); },
        progress);
}

FileStatus importPhoneText(std::string_view dosText, const std::string& selection,
                           char fieldDelimiter, char recordDelimiter, PhoneTable& table,
                           ImportCounts& counts, const ExchangeProgress& progress) {
    ImportParser parser(dosText, phoneExchangeFields(), selection, fieldDelimiter, recordDelimiter);
    return importListRecords<PhoneTable, PhoneEntry>(parser, table, phoneEntryFromImport, counts,
                                                     progress);
}

// The result uses the same item layout as writeKindItems, because both go through writeHeaderItems
// after the leading items with the default option string.
std::string importedPhoneHeader(const std::string& version, std::int32_t nextRecordId,
                                std::uint32_t creationTime, int printerDpiY) {
    const PhoneDocHeader header = CPhoneDoc::defaultHeader(printerDpiY);
    ArchiveWriter out;
    CListDoc::writeLeadingItems(out, version, nextRecordId, creationTime,
                                CPhoneDoc::kDefaultOptions);
    CPhoneDoc::writeHeaderItems(out, header);
    return out.bytes();
}

FileStatus saveImportedDirectory(FileSystem& fs, const std::string& path, const std::string& header,
                                 const TablePair& imported) {
    return saveImportedDocument(fs, kPhoneKind, path, header, imported);
}

MergeResult mergePhoneDirectory(FileSystem& fs, const std::string& documentPath,
                                const TablePair& working, std::int32_t nextRecordId,
                                std::uint16_t& workingCopyCounter, const MergeSteps& steps) {
    // For every entry appended from source into target, next is advanced, so it ends one past the
    // last RECID given.
    auto append = [](const std::string& source, const std::string& target, std::int32_t& next,
                     const ExchangeProgress& progress) {
        PhoneTable table(target);
        return table.appendFrom(source, [&](PhoneEntry& entry, long done, long total) {
            // Post-increment: with nextRecordId 40 and three entries, they get 40, 41 and 42, and
            // next ends at 43.
            entry.recId = next++;
            // progress may be empty; it is called only when set.
            if (progress) {
                progress(done, total);
            }
        });
    };
    return mergeListDocument(fs, kPhoneKind, PhoneTable::layout(), documentPath, working,
                             nextRecordId, workingCopyCounter, append, steps);
}

}  // namespace ledgerly
