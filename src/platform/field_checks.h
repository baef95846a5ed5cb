#pragma once
// The checks a dialog runs on its number fields when it is confirmed, without a window. Each
// returns the message for the user, empty when the value passes.
#include <QString>
#include <cstdint>

namespace ledgerly {

// A decimal number ("Please enter a number." otherwise).
QString readFloatField(const QString& text, float& value);
// A whole number ("Please enter an integer."), within [min, max] when given ("Please enter an
// integer between 1 and 100.").
QString readIntegerField(const QString& text, std::int16_t& value, int min = 0, int max = -1);

}  // namespace ledgerly
