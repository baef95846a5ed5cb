/*
 * Keeps a text file's decoded content and the view text it became, so a save can tell whether
 * anything was edited. An unedited save writes the original bytes back; an edited one encodes the
 * text with the file's encoding and line ends.
 */
#include "text/pad_doc.h"

#include "platform/message_box.h"
#include "text/pad_view.h"

namespace ledgerly {

CPadView* CPadDoc::padView() const {
    for (View* v : views()) {
        if (auto* pad = qobject_cast<CPadView*>(v)) {
            return pad;
        }
    }
    return nullptr;
}

void CPadDoc::deleteContents() {
    content_ = TextFileContent{};
    textAsLoaded_.clear();
    if (CPadView* view = padView()) {
        view->setText(QString());
    }
}

bool CPadDoc::onNewDocument() {
    if (!Document::onNewDocument()) {
        return false;
    }
    setModified(false);
    return true;
}

bool CPadDoc::onOpenDocument(const QString& path) {
    TextFileContent content;
    // The file is read before anything is cleared, so a failed open leaves the current contents
    // alone.
    if (const Status st = readTextFile(path, content); !st.ok()) {
        MessageBox::show(textFileMessage(st, TextFileStep::Open, path), MessageBox::Ok,
                         MessageBox::Warning);
        return false;
    }
    deleteContents();
    content_ = content;
    if (CPadView* view = padView()) {
        view->setText(content_.text);
        // The text is taken back from the view, which may have shortened it, so a save can compare
        // against what the user actually saw.
        textAsLoaded_ = view->text();
    }
    setModified(false);
    return true;
}

bool CPadDoc::onSaveDocument(const QString& path) {
    CPadView* view = padView();
    const QString text = view != nullptr ? view->text() : textAsLoaded_;
    // When the text matches what was loaded and the original bytes are known, those bytes are
    // written unchanged; otherwise the text is encoded afresh.
    const QByteArray bytes = text == textAsLoaded_ && !content_.bytes.isEmpty()
                                 ? content_.bytes
                                 : encodeText(text, content_.encoding, content_.lineEnding);
    if (const Status st = writeTextFile(path, bytes); !st.ok()) {
        MessageBox::show(textFileMessage(st, TextFileStep::Save, path), MessageBox::Ok,
                         MessageBox::Warning);
        return false;
    }
    // Recording the written bytes and text lets the next unedited save write exactly these bytes.
    content_.bytes = bytes;
    textAsLoaded_ = text;
    setModified(false);
    return true;
}

}  // namespace ledgerly
