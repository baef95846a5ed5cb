#pragma once
// The modeless Find and Replace dialog of text views. It asks its view to search; the last search
// is kept program-wide for Find Next (F3).
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ledgerly {

class CPadView;

struct LastSearch {
    QString what;
    QString with;
    bool matchCase = false;
    bool forward = true;

    static LastSearch& current();
};

class CFindReplaceDlg : public QDialog {
    Q_OBJECT

public:
    CFindReplaceDlg(CPadView& view, bool replace);

    bool isReplace() const { return replace_; }

public slots:
    void findNext();
    void replaceOne();
    void replaceAll();

private:
    void remember();

    CPadView& view_;
    bool replace_;
    QLineEdit* what_;
    QLineEdit* with_ = nullptr;
    QCheckBox* matchCase_;
    QRadioButton* up_ = nullptr;
};

}  // namespace ledgerly
