#pragma once
// CNewDocumentDlg (dialog 104): the document-kind chooser of the New command.
#include <QDialog>

#include "platform/control_ids.h"

class QRadioButton;

namespace ledgerly {

class CNewDocumentDlg : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 104,
        IdTelephones = 1007,
        IdGlossaries = 1008,
        IdReminders = 1009,
        IdText = 1010,
        IdCreateNew = control_ids::Ok,
        IdCancel = control_ids::Cancel,
        IdOpen = 1058
    };

    explicit CNewDocumentDlg(QWidget* parent = nullptr);

    // Runs the dialog modally: the checked radio button's id for "&Create New", IdOpen for
    // "&Open ...", IdCancel when cancelled or closed.
    int run();
    int result() const { return result_; }

private:
    int checkedId() const;

    QRadioButton* radios_[4] = {};
    int result_ = IdCancel;
};

}  // namespace ledgerly
