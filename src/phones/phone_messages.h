#pragma once
// The message boxes of the telephone windows: one place that hands them to the program's
// message-box service, so headless tests can answer them.
#include <QString>

class QWidget;

namespace ledgerly {

// An information message with an OK button.
void phoneMessage(QWidget* parent, const QString& text);

// A question with Yes and No buttons; true for Yes.
bool phoneQuestion(QWidget* parent, const QString& text);

}  // namespace ledgerly
