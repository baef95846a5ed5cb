/*
 * Builds the user's text from a status by substituting the known paths in the given order.
 */
#include "store/status_text.h"

namespace ledgerly {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    // The search resumes after the inserted text, so replacing "a" by "aa" in "a" gives "aa"
    // instead of looping.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string statusText(const Status& status, const std::vector<KnownName>& names) {
    if (status.ok()) {
        return {};
    }
    std::string text = status.message;
    for (const KnownName& known : names) {
        replaceAll(text, known.path, known.name);
    }
    return text;
}

}  // namespace ledgerly
