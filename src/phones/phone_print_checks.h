#pragma once
// The checks of the label, envelope and rolodex dialogs, without a window: reading their number
// fields, and the ordered checks run on "Print". Each returns the message for the user, empty
// when the value passes.
#include <QString>

#include "phones/phone_doc.h"

namespace ledgerly {

// A decimal number ("Please enter a number." otherwise).
QString readFloatField(const QString& text, float& value);
// A whole number ("Please enter an integer."), within [min, max] when given ("Please enter an
// integer between 1 and 100.").
QString readIntegerField(const QString& text, std::int16_t& value, int min = 0, int max = -1);

// The checks on "Print", in order; the first failure is the answer.
QString checkLabelSettings(const PhoneDocHeader& settings);
QString checkEnvelopeSettings(const PhoneDocHeader& settings);
QString checkRolodexSettings(const PhoneDocHeader& settings);

}  // namespace ledgerly
