/*
 * A document that opens empty and refuses every save with a warning, and a view with a grey
 * background for form kinds or a white one for text, at least 200 by 120 pixels.
 */
#include "app/placeholder_kind.h"

#include "platform/message_box.h"

namespace ledgerly {

bool PlaceholderDoc::onOpenDocument(const QString& path) {
    (void)path;
    // The path is ignored: the contents are cleared and the document is marked unchanged.
    deleteContents();
    setModified(false);
    return true;
}

bool PlaceholderDoc::onSaveDocument(const QString& path) {
    (void)path;
    MessageBox::show(QStringLiteral("Documents of this kind cannot be saved in this version."),
                     MessageBox::Ok, MessageBox::Warning);
    return false;
}

PlaceholderView::PlaceholderView(Document* document, bool formView) : View(document) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, formView ? QColor(192, 192, 192) : QColor(Qt::white));
    setPalette(pal);
    setMinimumSize(200, 120);
}

}  // namespace ledgerly
