// Any bytes as a vCard file: every card read and mapped to a telephone entry, which must fit the
// table's fields; and the bytes as a value written folded, which must unfold to what went in.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text_codec.h"
#include "phones/phone_contacts.h"
#include "store/vcard.h"

using namespace ledgerly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    VCardReader reader(bytes);
    VCard card;
    while (reader.next(card)) {
        if (reader.position() > size) {
            __builtin_trap();
        }
        const CardEntry mapped = phoneEntryFromVCard(card);
        const PhoneEntry& e = mapped.entry;
        if (e.firstName.size() > 30 || e.lastName.size() > 30 || e.company.size() > 30 ||
            e.homePhone.size() > 20 || e.workPhone.size() > 20 || e.fax.size() > 20 ||
            e.homeAddress.size() > 500 || e.businessAddress.size() > 500 || e.notes.size() > 2000) {
            __builtin_trap();
        }
    }

    // A value on its own line, escaped and folded, reads back whole (as UTF-8, with every line
    // break a CR LF).
    const std::string text = engine::text::toUtf8(bytes.substr(0, 4096));
    std::string out = "BEGIN:VCARD\r\n";
    vcard::appendLine(out, "NOTE", vcard::escape(text));
    out += "END:VCARD\r\n";
    VCardReader again(out);
    if (!again.next(card) || !card.ended || card.properties.size() != 1 ||
        vcard::unescape(card.properties[0].value) != vcard::unescape(vcard::escape(text))) {
        __builtin_trap();
    }
    return 0;
}
