/*
 * Sends the telephone windows' information and yes/no messages through the program's MessageBox
 * service with an empty caption; the question returns true only for Yes.
 */
#include "phones/phone_messages.h"

#include "platform/message_box.h"

namespace ledgerly {

void phoneMessage(QWidget* parent, const QString& text) {
    MessageBox::show(text, MessageBox::Ok, MessageBox::Information, QString(), parent);
}

bool phoneQuestion(QWidget* parent, const QString& text) {
    return MessageBox::show(text, MessageBox::YesNo, MessageBox::Question, QString(), parent) ==
           MessageBox::IdYes;
}

}  // namespace ledgerly
