/*
 * Collects the tallies of an import and turns them into the message shown at its end. skip merges
 * counts that share a reason, and skipped adds up all the counts. importSummaryText writes the
 * totals, one line per reason, and a line each for cut values and values kept in the notes, when
 * there are any.
 */
#include "store/import_summary.h"

namespace ledgerly {

void ImportSummary::skip(const std::string& reason, std::size_t line, long count) {
    for (Skip& s : skips) {
        // A reason seen before only adds to its count. The line of its first occurrence is kept,
        // and the later lines are dropped.
        if (s.reason == reason) {
            s.count += count;
            return;
        }
    }
    // New reasons are appended, so the message lists them in the order they were first met.
    skips.push_back({reason, count, line});
}

long ImportSummary::skipped() const {
    long n = 0;
    for (const Skip& s : skips) {
        n += s.count;
    }
    return n;
}

std::string importSummaryText(const ImportSummary& summary, std::string_view noun) {
    std::string text = std::to_string(summary.imported) + " " + std::string(noun) + " imported, " +
                       std::to_string(summary.skipped()) + " skipped";
    for (const ImportSummary::Skip& s : summary.skips) {
        text += "\n" + std::to_string(s.count) + " skipped: " + s.reason;
        if (s.firstLine > 0) {
            text += " (" + std::string(s.count > 1 ? "first at " : "at ") + "line " +
                    std::to_string(s.firstLine) + ")";
        }
        text += ".";
    }
    // Cut and kept-in-notes lines appear only when their counts are above zero.
    if (summary.cut > 0) {
        text += "\n" + std::to_string(summary.cut) +
                (summary.cut > 1 ? " values were" : " value was") + " cut to the field width.";
    }
    if (summary.keptInNotes > 0) {
        text += "\n" + std::to_string(summary.keptInNotes) +
                (summary.keptInNotes > 1 ? " values with no field of their own were"
                                         : " value with no field of its own was") +
                " kept in the notes.";
    }
    return text;
}

}  // namespace ledgerly
