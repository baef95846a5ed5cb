#pragma once
// The Find dialog (1018): a search text and the fields to search, turned into the query.
#include <QDialog>

#include "glossary/glossary_query.h"

class QCheckBox;
class QLineEdit;

namespace ledgerly {

class CGlossaryFindDlg : public QDialog {
    Q_OBJECT
public:
    // settings is the view's. On Find with a text: the text (upper-cased when Match Case is
    // off), both options and the fields are stored; the query only when a field is checked.
    explicit CGlossaryFindDlg(GlossaryFindSettings& settings, QWidget* parent = nullptr);

private:
    void onFind();

    GlossaryFindSettings& settings_;
    QLineEdit* text_;
    QCheckBox* fields_[4];  // Title, Subject, Date, Glossary
    QCheckBox* matchCase_;
    QCheckBox* beginningOfWord_;
};

}  // namespace ledgerly
