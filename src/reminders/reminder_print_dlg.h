#pragma once
// The Print Selection dialog (131): the layout of a print format and whether small calendars go
// at the bottom of each page. It returns the choice and touches no document.
#include <QDialog>

class QRadioButton;

namespace ledgerly {

class CPrintSelectionDlg : public QDialog {
    Q_OBJECT
public:
    // format 0 daily to 3 yearly names the two layouts; layout is 1144 or 1145.
    CPrintSelectionDlg(int format, int layout, bool smallCalendars, QWidget* parent = nullptr);

    int format() const { return format_; }
    // After Print: the checked layout and small-calendar choice.
    int layout() const { return layout_; }
    bool smallCalendars() const { return smallCalendars_; }

    // The texts of the two layout buttons for a format.
    static QString layoutText(int format, int layout);

private:
    void onPrint();

    int format_;
    int layout_;
    bool smallCalendars_;
    QRadioButton* first_;
    QRadioButton* yes_;
};

}  // namespace ledgerly
