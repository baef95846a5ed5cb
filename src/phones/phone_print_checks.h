#pragma once
// The ordered checks the label, envelope and rolodex dialogs run on "Print", without a window
// (their number fields are read by platform/field_checks.h). Each returns the message for the
// user, empty when the value passes.
#include <QString>

#include "phones/phone_doc.h"
#include "platform/field_checks.h"

namespace ledgerly {

// The checks on "Print", in order; the first failure is the answer.
QString checkLabelSettings(const PhoneDocHeader& settings);
QString checkEnvelopeSettings(const PhoneDocHeader& settings);
QString checkRolodexSettings(const PhoneDocHeader& settings);

}  // namespace ledgerly
