#pragma once
// What the Labels, Envelopes and Rolodex dialogs share. Each edits a copy of the document's print
// settings and option string and returns them typed after "Print"; none touches a file. The
// number fields and the checks are those of phone_print_checks.h.
#include <QDialog>
#include <map>
#include <string>

#include "phones/phone_doc.h"

class QAbstractButton;
class QLineEdit;

namespace ledgerly {

// What the three dialogs share: their number fields, radio pairs, check boxes and buttons.
class CPrintSettingsDlg : public QDialog {
    Q_OBJECT
public:
    const PhoneDocHeader& header() const { return header_; }
    const std::string& options() const { return options_; }

protected:
    CPrintSettingsDlg(int id, const QString& title, const PhoneDocHeader& header,
                      const std::string& options, QWidget* parent);

    QLineEdit* numberField(int id, const QString& label, const QString& value);
    // Two radio buttons of one group; `checked` is the id of the one to check.
    void radioPair(const QString& group, int first, const QString& firstText, int second,
                   const QString& secondText, int checked);
    // The three field check boxes from a field-selection string.
    void fieldChecks(const std::string& fields);
    void finishLayout();
    QAbstractButton* button(int id) const;
    bool isChecked(int id) const;
    std::string checkedFields() const;
    // The alignment character of a Left/Center radio pair.
    char alignment(int centerId) const;
    void setOption(std::size_t position, char value);

    // Reads a float or integer field, telling the user and focusing the field on failure.
    bool readFloat(int id, float& value);
    bool readInteger(int id, std::int16_t& value, int min = 0, int max = -1);
    // Shows a failed check's message; false when there is one.
    bool passes(const QString& failure);

    // Reads the controls back into header_ and options_ and runs the checks; false keeps the
    // dialog open.
    virtual bool collect() = 0;

    static QString number(float value);
    static char optionAt(const std::string& options, std::size_t position);

    PhoneDocHeader header_;
    std::string options_;
    std::map<int, QLineEdit*> numbers_;
    QWidget* body_;

private:
    void onPrint();
};

}  // namespace ledgerly
