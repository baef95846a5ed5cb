#pragma once
// The checks of the label, envelope and rolodex dialogs, without a window: reading their number
// fields, and the ordered checks run on "Print". Each returns the message for the user, empty
// when the value passes.
#include <QString>

#include "phones/phone_doc.h"
#include "store/number_field.h"

namespace ledgerly {

// The checks on "Print", in order; the first failure is the answer.
QString checkLabelSettings(const PhoneDocHeader& settings);
QString checkEnvelopeSettings(const PhoneDocHeader& settings);
QString checkRolodexSettings(const PhoneDocHeader& settings);

}  // namespace ledgerly
