#pragma once
// What the print-settings dialogs of the list kinds share (labels, envelopes, rolodex cards,
// diskette labels): number fields, radio pairs, a group of output check boxes, the "Print" and
// "Cancel" buttons and a copy of the document's option string. A dialog edits copies and
// returns them typed after "Print"; none touches a file.
#include <QDialog>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/label_sheet.h"
#include "store/label_stock.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace ledgerly {

class PrintSettingsForm : public QDialog {
    Q_OBJECT
public:
    // An output check box: its id, its text and its character in the field-selection string
    // (-1: the same as its place among the boxes).
    struct OutputCheck {
        int id;
        const char* text;
        int position = -1;
    };
    struct NumberField {
        int id;
        QString label;
        QString value;
    };

    // The ids the label, rolodex and diskette-label dialogs give their sizes.
    enum SizeId {
        HeightField = 1020,
        WidthField = 1049,
        PerRowField = 1050,
        TopField = 1021,
        LeftField = 1051,
        GapField = 1052,
    };
    // The sheet controls: the stock's caption, "Stock...", and the first free label.
    enum SheetId { StockButton = 1400, StockCaption = 1401, StartRow = 1402, StartColumn = 1403 };

    const std::string& options() const { return options_; }
    // The sheet as the sheet controls say (dialogs that have them), and the sheet they show.
    LabelSheet sheet() const;
    void setSheet(const LabelSheet& sheet);
    // What "Stock..." does with a choice: a stock fills in the sizes, which stay editable, and
    // becomes the sheet; nothing goes back to the typed sizes alone.
    void useStock(const std::optional<LabelStock>& stock);

protected:
    PrintSettingsForm(int id, const QString& title, const std::string& options, QWidget* parent);

    QLineEdit* numberField(int id, const QString& label, const QString& value,
                           QWidget* group = nullptr);
    // A group box holding number fields, in the order given.
    void numberGroup(const QString& caption, const std::vector<NumberField>& fields);
    // Two radio buttons of one group; `checked` is the id of the one to check.
    void radioPair(const QString& group, int first, const QString& firstText, int second,
                   const QString& secondText, int checked);
    // The group "Select Output:" with the check boxes in the order given (which is also the tab
    // order), each checked from its character of a field-selection string.
    void outputChecks(const std::vector<OutputCheck>& checks, const std::string& fields);
    // The field-selection string of the output check boxes.
    std::string checkedFields() const;
    void finishLayout();
    // The group "Sheet:" after the size fields (ids SizeId): the stock in use with "Stock...",
    // which chooses from the catalogue, and "Start at Row:" and "Column:" for a partly used
    // sheet.
    void sheetControls();
    QAbstractButton* button(int id) const;
    bool isChecked(int id) const;
    // The alignment character of a Left/Center radio pair: '1' centred, '0' left.
    char alignment(int centerId) const;
    void setOption(std::size_t position, char value);

    // Reads a float or integer field, telling the user and focusing the field on failure.
    bool readFloat(int id, float& value);
    bool readInteger(int id, std::int16_t& value, int min = 0, int max = -1);
    // Shows a failed check's message; false when there is one.
    bool passes(const QString& failure);

    // Reads the controls back into the copies and runs the checks; false keeps the dialog open.
    virtual bool collect() = 0;

    static QString number(float value);
    static char optionAt(const std::string& options, std::size_t position);

    std::string options_;
    std::map<int, QLineEdit*> numbers_;
    QWidget* body_;

private:
    void onPrint();
    void chooseStock();
    void showSheet();

    LabelSheet sheet_;
    QLabel* stockCaption_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QSpinBox* startRow_ = nullptr;
    QSpinBox* startColumn_ = nullptr;

    std::vector<int> outputIds_;  // by position in the field-selection string
};

}  // namespace ledgerly
