#pragma once
// The Labels (111), Envelopes (1014) and Rolodex (1015) dialogs. Each edits a copy of the
// document's print settings and option string and returns them typed after "Print"; none
// touches a file. The number fields and the checks are those of phone_print_checks.h.
#include <QDialog>
#include <map>
#include <string>

#include "phones/phone_doc.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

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

    virtual bool collect() = 0;

    PhoneDocHeader header_;
    std::string options_;
    std::map<int, QLineEdit*> numbers_;
    QWidget* body_;

private:
    void onPrint();
};

class CLabelsDlg : public CPrintSettingsDlg {
    Q_OBJECT
public:
    CLabelsDlg(const PhoneDocHeader& header, const std::string& options, QWidget* parent = nullptr);

private:
    bool collect() override;
};

class CEnvelopesDlg : public CPrintSettingsDlg {
    Q_OBJECT
public:
    // The special messages the combo box offers, in resource order (shown sorted).
    static const char* const kMessages[10];

    CEnvelopesDlg(const PhoneDocHeader& header, const std::string& options,
                  QWidget* parent = nullptr);

private:
    bool collect() override;
    void onReturnAddressFont();

    QComboBox* message_;
    QPlainTextEdit* returnAddress_;
    FontDesc returnFont_;
};

class CRolodexDlg : public CPrintSettingsDlg {
    Q_OBJECT
public:
    CRolodexDlg(const PhoneDocHeader& header, const std::string& options,
                QWidget* parent = nullptr);

private:
    bool collect() override;
};

}  // namespace ledgerly
