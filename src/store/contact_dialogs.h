#pragma once
// The dialogs of the vCard and CSV commands. They return typed values and touch no file.
#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

#include "store/csv.h"
#include "store/vcard.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace ledgerly {

// Dialog and control ids (numbered after the program's own).
namespace contact_ids {
constexpr int VCardDialog = 2401;
constexpr int Version4 = 2410;
constexpr int Version3 = 2411;
constexpr int CsvDialog = 2402;
constexpr int Delimiter = 2420;
constexpr int HeaderRow = 2421;
constexpr int Preview = 2422;
constexpr int Encoding = 2423;
constexpr int FirstColumn = 2430;  // the field box of column n is FirstColumn + n
}  // namespace contact_ids

// "Export vCard": "vCard 4.0" (checked on opening) or "vCard 3.0 (older address books)";
// "Export" and "Cancel".
class VCardExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit VCardExportDlg(QWidget* parent = nullptr);
    VCardVersion version() const;

private:
    QRadioButton* version3_;
};

// "Import CSV": the encoding ("Automatic" finds it), the delimiter (comma, semicolon or TAB,
// detected from the first line), whether the first row holds the field names, for each column
// the field it goes to ("ignore" for none; with a notes field also "notes as 'Name: value'",
// which columns with names no field knows start on), and a preview of the first rows that
// follows the choices. "Import" and "Cancel".
class CsvMappingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewRows = 5;
    // Columns the dialog offers; those after them are not imported (the dialog says so).
    static constexpr std::size_t kMaxColumns = 200;

    // The start of the file the preview shows.
    static constexpr std::size_t kPreviewBytes = 64 * 1024;

    // bytes are the file as read (csv::decode reads it under mapping().encoding); they must
    // outlive the dialog. notesField is the index of the notes in fields, -1 for none.
    CsvMappingDlg(std::string_view bytes, const CsvFieldList& fields, int notesField = -1,
                  QWidget* parent = nullptr);

    // On OK: the choices.
    const CsvMapping& mapping() const { return mapping_; }

private:
    // Reads the first rows again with the chosen delimiter and guesses the columns.
    void reload();
    void onImport();

    // The start of the file decoded under the chosen encoding.
    void decodePreview();

    std::string_view bytes_;
    std::string text_;
    const CsvFieldList& fields_;
    int notesField_;
    QComboBox* encoding_;
    QComboBox* delimiter_;
    QCheckBox* header_;
    QTableWidget* preview_;
    QFormLayout* columnsForm_;
    QLabel* moreColumns_;
    std::vector<QComboBox*> columns_;
    CsvMapping mapping_;
};

inline constexpr const char* kChooseAColumn =
    "Choose a field for at least one column and try again.";

}  // namespace ledgerly
