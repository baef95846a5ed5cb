#pragma once
// The Find dialog of a list kind: a search text, the fields to search, Match Case and
// "Search beginning of word only", turned into the query by the kind's builder.
#include <QDialog>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/query_text.h"

class QCheckBox;
class QLineEdit;

namespace ledgerly {

struct FindChoices {
    struct Box {
        int id;
        const char* text;
    };
    int dialogId;
    std::vector<Box> boxes;  // in the order of the characters of the find fields
    // Bytes the text may take: more than the widest field searched could never be found.
    std::size_t textLimit;
    // With Match Case off the text is upper-cased, and the upper-cased text is kept.
    bool keepsUpperCase;
    std::function<std::string(std::string_view text, std::string_view fields, bool matchCase,
                              bool beginningOfWord)>
        buildQuery;
};

class ListFindDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTextId = 1043;
    static constexpr int kMatchCaseId = 1042;
    static constexpr int kBeginningOfWordId = 1075;

    // settings is the view's. Find with an empty text does nothing. Otherwise the text, both
    // options and the fields are stored, and the query when a field is checked ("Select a
    // search field and try again." when none is).
    ListFindDlg(FindSettings& settings, FindChoices choices, QWidget* parent = nullptr);

private:
    void onFind();

    FindSettings& settings_;
    FindChoices choices_;
    QLineEdit* text_;
    std::vector<QCheckBox*> fields_;
    QCheckBox* matchCase_;
    QCheckBox* beginningOfWord_;
};

}  // namespace ledgerly
