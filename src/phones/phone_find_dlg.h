#pragma once
// The Find dialog (108): a search text and the fields to search, turned into the query.
#include <QDialog>

#include "phones/phone_query.h"

class QCheckBox;
class QLineEdit;

namespace ledgerly {

class CPhoneFindDlg : public QDialog {
    Q_OBJECT
public:
    // settings is the view's; the search text and both options are stored into it as soon as
    // Find is pressed with a text, the query and the find fields only when a field is checked.
    explicit CPhoneFindDlg(PhoneFindSettings& settings, QWidget* parent = nullptr);

private:
    void onFind();

    PhoneFindSettings& settings_;
    QLineEdit* text_;
    QCheckBox* fields_[7];  // in find-fields order
    QCheckBox* matchCase_;
    QCheckBox* beginningOfWord_;
};

}  // namespace ledgerly
