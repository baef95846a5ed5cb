/*
 * Validates the print settings of the label, envelope and rolodex dialogs in a fixed order and
 * returns the first failing message, or an empty string when every check passes.
 */
#include "phones/phone_print_checks.h"

namespace ledgerly {

namespace {

QString checkSize(float width, float height) {
    // The negated comparison also rejects NaN, not only zero and negative sizes.
    if (!(width > 0)) {
        return QStringLiteral("Invalid width value.");
    }
    if (!(height > 0)) {
        return QStringLiteral("Invalid height value.");
    }
    return {};
}

QString noField(const std::string& fields) {
    // Only the exact string "000", with every field unchecked, fails.
    return fields == "000" ? QStringLiteral("Select at least one field.") : QString();
}

}  // namespace

QString checkLabelSettings(const PhoneDocHeader& s) {
    // Fields come before size, so a header with no field chosen and a width of 0 reports the field
    // message.
    for (const QString& failure :
         {noField(s.labelFields), checkSize(s.labelWidth, s.labelHeight)}) {
        if (!failure.isEmpty()) {
            return failure;
        }
    }
    if (s.labelsPerRow <= 0) {
        return QStringLiteral("Invalid number of label per rows value.");
    }
    return {};
}

QString checkEnvelopeSettings(const PhoneDocHeader& s) {
    const QString failure = noField(s.envelopeFields);
    return failure.isEmpty() ? checkSize(s.envelopeWidth, s.envelopeHeight) : failure;
}

QString checkRolodexSettings(const PhoneDocHeader& s) {
    if (QString failure = checkSize(s.rolodexWidth, s.rolodexHeight); !failure.isEmpty()) {
        return failure;
    }
    if (s.rolodexPerRow <= 0) {
        return QStringLiteral("Invalid number of rolodexes per rows value.");
    }
    return {};
}

}  // namespace ledgerly
