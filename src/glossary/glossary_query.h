#pragma once
// The dBASE filter a glossary Find builds from its search text and the chosen fields.
#include <string>
#include <string_view>

#include "store/query_text.h"

namespace ledgerly {

// The Find settings a glossary view keeps between Finds; the text as searched (upper-cased
// when Match Case was off).
struct GlossaryFindSettings : FindSettings {
    GlossaryFindSettings() { fields = "1000"; }  // Title, Subject, Date, Glossary
};

// The query for text over the fields whose character in fields is "1", in the order Title,
// Subject, Date, Glossary, joined by " .OR. ". text goes in as typed: the caller upper-cases it
// first when Match Case is off. The date term finds the day text names when it is a typed date
// (parseTypedDate: "01/19/2038", "1/19/38"); any other text, a two-digit year that could be one
// of several centuries among them, is compared with DTOC(THEDATE) as it stands. Empty when no
// field is chosen.
std::string buildGlossaryQuery(std::string_view text, std::string_view fields, bool matchCase,
                               bool beginningOfWord);

}  // namespace ledgerly
