#pragma once
// A stand-in document and view for a kind whose own classes are not in the program yet: the
// window opens empty with the kind's menus. Nothing can be saved, and saying so beats pretending.
#include "platform/document.h"
#include "platform/view.h"

namespace ledgerly {

class PlaceholderDoc : public Document {
    Q_OBJECT
public:
    bool onOpenDocument(const QString& path) override;
    bool onSaveDocument(const QString& path) override;
};

class PlaceholderView : public View {
    Q_OBJECT
public:
    // `formView`: a list kind's grey form background rather than a white text page.
    PlaceholderView(Document* document, bool formView);
    QString helpTopic() const override { return topic_; }
    void setHelpTopic(const QString& topic) { topic_ = topic; }

private:
    QString topic_;
};

}  // namespace ledgerly
