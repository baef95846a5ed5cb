#pragma once
// The export and import dialogs of the list kinds, built from a kind's field list. They return
// typed values and touch no file; their checks are the plain functions of exchange_format.h.
#include <QDialog>
#include <string>
#include <vector>

#include "store/exchange_format.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ledgerly {

// "Select fields to export:" with a box per position, "Export as:" with "Text (to be edited)"
// (1059, checked on opening) and "Database  (to be imported)" (1060); "Export" and "Cancel".
class ExportDlg : public QDialog {
    Q_OBJECT
public:
    ExportDlg(int dialogId, const QString& caption, const ExchangeFieldList& fields,
              const std::string& selection, QWidget* parent = nullptr);

    // On OK: the selection from the boxes and the layout chosen.
    const std::string& selection() const { return selection_; }
    bool asText() const { return asText_; }

private:
    void onExport();

    std::vector<QCheckBox*> boxes_;
    QRadioButton* text_;
    std::string selection_;
    bool asText_ = true;
};

// "Select fields to import:" with a numbered box per position, "Fields Delimiter:" (1063 Tab,
// 1064 Return, 1065 Other with edit 1066) and "Records Delimiter:" (1067, 1068, 1069 with edit
// 1070); each "Other" edit is shown only while its "Other" is chosen. "Import" and "Cancel".
class ImportDlg : public QDialog {
    Q_OBJECT
public:
    ImportDlg(int dialogId, const QString& caption, const ExchangeFieldList& fields,
              const std::string& selection, QWidget* parent = nullptr);

    // On OK: the selection, and the field delimiter then the record delimiter.
    const std::string& selection() const { return selection_; }
    const std::string& delimiters() const { return delimiters_; }

private:
    struct Group {
        QRadioButton* tab;
        QRadioButton* ret;
        QRadioButton* other;
        QLineEdit* edit;
    };
    Group makeGroup(const QString& title, int firstId, QWidget* box);
    static DelimiterChoice choiceOf(const Group& group);
    void onImport();

    std::vector<QCheckBox*> boxes_;
    Group field_{};
    Group record_{};
    std::string selection_;
    std::string delimiters_ = "\t\n";
};

}  // namespace ledgerly
