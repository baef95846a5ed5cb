#pragma once
// CPadDoc: a text document. The file is the text's bytes; an unedited document saves back the
// bytes it was read from, an edited one is written with the file's encoding and line ends.
#include "platform/document.h"
#include "text/text_file.h"

namespace ledgerly {

class CPadView;

class CPadDoc : public Document {
    Q_OBJECT

public:
    CPadDoc() = default;

    bool onNewDocument() override;
    bool onOpenDocument(const QString& path) override;
    bool onSaveDocument(const QString& path) override;
    void deleteContents() override;

    CPadView* padView() const;
    // The size of `text` in this document's file, with its encoding and line ends.
    qsizetype storedSize(const QString& text) const {
        return encodedSize(text, content_.encoding, content_.lineEnding);
    }

private:
    TextFileContent content_;
    QString textAsLoaded_;  // the view's text right after loading or saving
};

}  // namespace ledgerly
