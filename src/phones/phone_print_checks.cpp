#include "phones/phone_print_checks.h"

#include <cmath>

namespace ledgerly {

QString readFloatField(const QString& text, float& value) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > 3.0e38) {
        return QStringLiteral("Please enter a number.");
    }
    value = static_cast<float>(number);
    return {};
}

QString readIntegerField(const QString& text, std::int16_t& value, int min, int max) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < -32768 || number > 32767) {
        return QStringLiteral("Please enter an integer.");
    }
    if (min <= max && (number < min || number > max)) {
        return QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
    }
    value = static_cast<std::int16_t>(number);
    return {};
}

namespace {

QString checkSize(float width, float height) {
    if (!(width > 0)) {
        return QStringLiteral("Invalid width value.");
    }
    if (!(height > 0)) {
        return QStringLiteral("Invalid height value.");
    }
    return {};
}

QString noField(const std::string& fields) {
    return fields == "000" ? QStringLiteral("Select at least one field.") : QString();
}

}  // namespace

QString checkLabelSettings(const PhoneDocHeader& s) {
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
