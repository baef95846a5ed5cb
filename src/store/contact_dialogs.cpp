/*
 * Builds the two contact dialogs. The vCard dialog only asks which version to write. The CSV
 * dialog decodes the start of the file under the chosen encoding into text_. It then parses the
 * first rows with the chosen delimiter and rebuilds its preview table and one field box per column
 * whenever the encoding, delimiter or header choice changes; a change of encoding decodes again
 * before that rebuild. Import turns the boxes back into a CsvMapping and closes the dialog only
 * when some column goes somewhere.
 */
#include "store/contact_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/control_ids.h"
#include "store/dialog_parts.h"

namespace ledgerly {

namespace {

// In the order of the delimiter box's items (Comma, Semicolon, Tab), so a box index picks the
// character, and the character csv::detectDelimiter returns, always one of these three, finds its
// index.
constexpr char kDelimiters[] = {',', ';', '\t'};
// In the order of the encoding box's items, from "Automatic" to "ISO-8859-1"; the box index is
// clamped to 0..4 before it picks one.
constexpr CsvEncoding kEncodings[] = {CsvEncoding::Auto, CsvEncoding::Utf8, CsvEncoding::Utf16,
                                      CsvEncoding::Windows1252, CsvEncoding::Latin1};
// The first field box items before the fields: "ignore", and with a notes field the notes.
constexpr int kNotesItem = 1;

}  // namespace

VCardExportDlg::VCardExportDlg(QWidget* parent) : QDialog(parent) {
    setUpDialog(this, contact_ids::VCardDialog, QStringLiteral("Export vCard"));
    auto* group = new QGroupBox(QStringLiteral("Version:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* version4 =
        named(new QRadioButton(QStringLiteral("vCard 4.0"), group), contact_ids::Version4);
    // Only the 3.0 button is kept: the two buttons share the group box, so Qt keeps just one
    // checked and version() need ask only this one.
    version3_ = named(new QRadioButton(QStringLiteral("vCard 3.0 (older address books)"), group),
                      contact_ids::Version3);
    version4->setChecked(true);
    groupLayout->addWidget(version4);
    groupLayout->addWidget(version3_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(okCancelRow(this, QStringLiteral("Export")));
    // OK accepts at once here, as a version choice has nothing to check.
    connect(findChild<QPushButton*>(control_ids::name(control_ids::Ok)), &QPushButton::clicked,
            this, &QDialog::accept);
}

VCardVersion VCardExportDlg::version() const {
    return version3_->isChecked() ? VCardVersion::V3 : VCardVersion::V4;
}

CsvMappingDlg::CsvMappingDlg(std::string_view bytes, const CsvFieldList& fields, int notesField,
                             QWidget* parent)
    : QDialog(parent), bytes_(bytes), fields_(fields), notesField_(notesField) {
    setUpDialog(this, contact_ids::CsvDialog, QStringLiteral("Import CSV"));
    encoding_ = named(new QComboBox(this), contact_ids::Encoding);
    encoding_->addItems({QStringLiteral("Automatic"), QStringLiteral("UTF-8"),
                         QStringLiteral("UTF-16 (Unicode text)"), QStringLiteral("Windows-1252"),
                         QStringLiteral("ISO-8859-1")});
    encoding_->setAccessibleName(QStringLiteral("Encoding"));
    // Needs encoding_ already built, since it reads its index, and must run before the delimiter
    // is detected, because detection and the header guess read text_.
    decodePreview();
    delimiter_ = named(new QComboBox(this), contact_ids::Delimiter);
    delimiter_->addItems(
        {QStringLiteral("Comma"), QStringLiteral("Semicolon"), QStringLiteral("Tab")});
    delimiter_->setAccessibleName(QStringLiteral("Delimiter"));
    // Detected from the first line of the decoded preview; its position in kDelimiters selects the
    // matching item.
    const char detected = csv::detectDelimiter(text_);
    delimiter_->setCurrentIndex(
        static_cast<int>(std::find(std::begin(kDelimiters), std::end(kDelimiters), detected) -
                         std::begin(kDelimiters)));

    header_ = named(new QCheckBox(QStringLiteral("First row holds the field names"), this),
                    contact_ids::HeaderRow);
    // A first row that names a known field is a header row.
    CsvReader first(text_, detected);
    // The first row is matched against the fields with no notes field, so only a real field match,
    // say a first cell "Phone" for a field headed "Phone", checks the box; this runs before the
    // toggled signal is connected, so it starts no reload.
    std::vector<std::string> names;
    first.next(names);
    const std::vector<int> guessed = csv::guessColumns(names, fields_);
    header_->setChecked(std::any_of(guessed.begin(), guessed.end(), [](int f) { return f >= 0; }));

    preview_ = named(new QTableWidget(this), contact_ids::Preview);
    preview_->setAccessibleName(QStringLiteral("Preview"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->hide();
    preview_->setMinimumSize(560, 140);

    // One field box per column, in a list of their own (a screen reader reaches them there,
    // which it would not inside the table's cells).
    auto* columnsArea = new QScrollArea(this);
    columnsArea->setWidgetResizable(true);
    columnsArea->setMinimumHeight(160);
    auto* columnsPane = new QWidget(columnsArea);
    columnsForm_ = new QFormLayout(columnsPane);
    columnsArea->setWidget(columnsPane);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Encoding:"), encoding_);
    form->addRow(QStringLiteral("&Delimiter:"), delimiter_);
    form->addRow(header_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Choose the field each column goes to:"), this));
    layout->addWidget(columnsArea);
    // Hidden until reload finds more than kMaxColumns columns.
    moreColumns_ = new QLabel(this);
    moreColumns_->hide();
    layout->addWidget(moreColumns_);
    layout->addWidget(new QLabel(QStringLiteral("First rows:"), this));
    layout->addWidget(preview_);
    layout->addLayout(okCancelRow(this, QStringLiteral("Import")));
    // OK goes to onImport rather than accept, so a mapping that uses no column can be refused.
    connect(findChild<QPushButton*>(control_ids::name(control_ids::Ok)), &QPushButton::clicked,
            this, &CsvMappingDlg::onImport);
    // The preview text must be decoded again before reload parses it; delimiter and header changes
    // reuse text_ as it is.
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this]() {
        decodePreview();
        reload();
    });
    connect(delimiter_, &QComboBox::currentIndexChanged, this, &CsvMappingDlg::reload);
    connect(header_, &QCheckBox::toggled, this, &CsvMappingDlg::reload);
    // The first fill, once every control it touches exists.
    reload();
}

void CsvMappingDlg::decodePreview() {
    // At most kPreviewBytes of the file; only a longer file has its start trimmed, so a short file
    // is previewed whole.
    std::string_view start = bytes_.substr(0, kPreviewBytes);
    if (start.size() < bytes_.size()) {
        // Whole units of UTF-16 and UTF-32, up to the last line break.
        start = start.substr(0, start.size() / 4 * 4);
        const std::size_t lf = start.rfind('\n');
        start = lf == std::string_view::npos ? start : start.substr(0, lf + 1);
    }
    // The clamp keeps an index of -1 (no item) inside kEncodings.
    text_ = csv::decode(start, kEncodings[std::clamp(encoding_->currentIndex(), 0, 4)]);
}

void CsvMappingDlg::reload() {
    const char delimiter = kDelimiters[std::clamp(delimiter_->currentIndex(), 0, 2)];
    const bool header = header_->isChecked();
    CsvReader reader(text_, delimiter);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    // One row more than kPreviewRows, so with a header row five data rows still show.
    while (static_cast<int>(rows.size()) < kPreviewRows + 1 && reader.next(row)) {
        rows.push_back(row);
    }
    // The widest row read sets the column count, so a short first row does not hide later columns.
    std::size_t width = 0;
    for (const auto& r : rows) {
        width = std::max(width, r.size());
    }
    // For 250 columns the label says the file has 250 columns and those after column 200 are not
    // imported.
    moreColumns_->setVisible(width > kMaxColumns);
    moreColumns_->setText(
        QStringLiteral("The file has %1 columns; those after column %2 are not imported.")
            .arg(width)
            .arg(kMaxColumns));
    width = std::min(width, kMaxColumns);
    std::vector<std::string> names =
        header && !rows.empty() ? rows.front() : std::vector<std::string>{};
    // Pads a short header row with empty names, or drops names past the cap, so guess holds one
    // entry per shown column.
    names.resize(width);
    // With a header and a notes field, named columns that no field takes start on notes, while
    // empty names stay ignored; without a header this guess is replaced below.
    std::vector<int> guess = csv::guessColumns(names, fields_, header ? notesField_ : -1);
    if (!header) {
        // Without names the columns are taken in the order of the fields.
        for (std::size_t c = 0; c < width; ++c) {
            guess[c] = c < fields_.size() ? static_cast<int>(c) : CsvMapping::kIgnore;
        }
    }
    // With three fields, five columns and no header, columns 1 to 3 go to the fields in order and
    // columns 4 and 5 to ignore, or to notes when there is a notes field.
    const bool withNotes = notesField_ >= 0;
    for (std::size_t c = fields_.size(); c < width && withNotes && !header; ++c) {
        guess[c] = CsvMapping::kNotes;  // what no field takes is kept rather than lost
    }

    const std::size_t first = header ? 1 : 0;
    // Data rows after the header, at most kPreviewRows; a file with only a header row shows none.
    const int shown = static_cast<int>(
        std::min<std::size_t>(kPreviewRows, rows.size() > first ? rows.size() - first : 0));
    preview_->clear();
    preview_->setColumnCount(static_cast<int>(width));
    preview_->setRowCount(shown);
    // QFormLayout::removeRow deletes each row's label and box, so the old boxes are freed before
    // columns_ forgets them.
    while (columnsForm_->rowCount() > 0) {
        columnsForm_->removeRow(0);
    }
    columns_.clear();
    for (std::size_t c = 0; c < width; ++c) {
        const QString title =
            header ? QString::fromStdString(names[c]) : QStringLiteral("Column %1").arg(c + 1);
        preview_->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(title));
        for (int r = 0; r < shown; ++r) {
            const auto& cells = rows[first + static_cast<std::size_t>(r)];
            const QString cell = c < cells.size() ? QString::fromStdString(cells[c]) : QString();
            preview_->setItem(r, static_cast<int>(c), new QTableWidgetItem(cell));
        }
        // Column c's box gets the id FirstColumn + c, so the third column's box is 2432.
        auto* box = named(new QComboBox, contact_ids::FirstColumn + static_cast<int>(c));
        box->setAccessibleName(QStringLiteral("Field of column %1").arg(c + 1));
        // Items are "ignore", then the notes item when there is a notes field, then the fields in
        // order; onImport reads the index back under the same layout.
        box->addItem(QStringLiteral("ignore"));
        if (withNotes) {
            box->addItem(QStringLiteral("notes as \"Name: value\""));
        }
        for (const CsvField& f : fields_) {
            box->addItem(QString::fromUtf8(f.header));
        }
        const int fieldsFrom = withNotes ? kNotesItem + 1 : 1;
        // With notes, field 3 is item 5, kNotes is item 1 and any other negative guess is item 0;
        // without notes, field 3 is item 4.
        box->setCurrentIndex(guess[c] == CsvMapping::kNotes ? kNotesItem
                             : guess[c] < 0                 ? 0
                                                            : guess[c] + fieldsFrom);
        const QString label = header ? QStringLiteral("%1 (column %2):").arg(title).arg(c + 1)
                                     : title + QStringLiteral(":");
        columnsForm_->addRow(label, box);
        columns_.push_back(box);
    }
    preview_->resizeColumnsToContents();
}

void CsvMappingDlg::onImport() {
    CsvMapping mapping;
    mapping.delimiter = kDelimiters[std::clamp(delimiter_->currentIndex(), 0, 2)];
    mapping.header = header_->isChecked();
    mapping.encoding = kEncodings[std::clamp(encoding_->currentIndex(), 0, 4)];
    const bool withNotes = notesField_ >= 0;
    for (QComboBox* box : columns_) {
        const int item = box->currentIndex();
        // The reverse of the choice in reload: with notes, item 5 is field 3; without notes, item
        // 4 is.
        mapping.columns.push_back(item == 0                         ? CsvMapping::kIgnore
                                  : withNotes && item == kNotesItem ? CsvMapping::kNotes
                                                                    : item - (withNotes ? 2 : 1));
    }
    // At least one column must go to a field or to notes; otherwise the user is told and the
    // dialog stays open.
    if (std::none_of(mapping.columns.begin(), mapping.columns.end(),
                     [](int f) { return f >= 0 || f == CsvMapping::kNotes; })) {
        tell(this, QString::fromUtf8(kChooseAColumn));
        return;
    }
    // mapping_ is set only here, so after Cancel mapping() still holds a default CsvMapping.
    mapping_ = std::move(mapping);
    accept();
}

}  // namespace ledgerly
