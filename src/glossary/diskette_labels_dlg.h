#pragma once
// Dialog 1022 "Diskette Labels": label size, labels per row, margins, the output fields, which
// entries get labels and their alignment, and the sheet (stock and first free label). It edits a
// copy of the glossary's print settings and list preferences and returns them after "Print".
#include <QString>
#include <string>

#include "glossary/glossary_doc.h"
#include "store/print_settings_form.h"

namespace ledgerly {

// The checks on "Print", in order; the first failure's message, empty when all pass.
QString checkDisketteLabels(const GlossaryDocHeader& settings);

class CDisketteLabelsDlg : public PrintSettingsForm {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1022;
    enum Id {
        Height = 1020,
        Width = 1049,
        PerRow = 1050,
        Top = 1021,
        Left = 1051,
        Gap = 1052,
        Title = 1036,
        Date = 1016,
        Subject = 1087,
        Glossary = 1008,
        SelectedItem = 1055,
        EntireList = 1056,
        AlignCenter = 1057,
        AlignLeft = 1058,
    };

    CDisketteLabelsDlg(const GlossaryDocHeader& header, const std::string& options,
                       QWidget* parent = nullptr);

    const GlossaryDocHeader& header() const { return header_; }

private:
    bool collect() override;

    GlossaryDocHeader header_;
};

}  // namespace ledgerly
