/*
 * Parses dialog number fields from trimmed text, writing value only when the text passes and
 * otherwise returning the message to show.
 */
#include "platform/field_checks.h"

#include <cmath>

namespace ledgerly {

QString readFloatField(const QString& text, float& value) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // Refuses NaN, infinities and magnitudes above 3.0e38, so the float cast below stays in range.
    if (!ok || !std::isfinite(number) || std::fabs(number) > 3.0e38) {
        return QStringLiteral("Please enter a number.");
    }
    value = static_cast<float>(number);
    return {};
}

QString readIntegerField(const QString& text, std::int16_t& value, int min, int max) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // The int16_t range is checked first, so "40000" gets the plain integer message, not the range
    // one.
    if (!ok || number < -32768 || number > 32767) {
        return QStringLiteral("Please enter an integer.");
    }
    // min > max, as with the defaults 0 and -1, means no range.
    if (min <= max && (number < min || number > max)) {
        return QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
    }
    value = static_cast<std::int16_t>(number);
    return {};
}

}  // namespace ledgerly
