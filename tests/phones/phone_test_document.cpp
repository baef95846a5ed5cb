/*
 * Connects the framework's document events to the telephone document's files. A new or opened
 * document gets a working copy numbered from the shared counter. A save clears the modified flag
 * only after the files are written, and destruction releases the working copy.
 */
#include "phone_test_document.h"

#include "platform/shared_values.h"

namespace ledgerly::test {

PhoneTestDocument::PhoneTestDocument() = default;

PhoneTestDocument::~PhoneTestDocument() {
    releaseWorkingCopy();
}

bool PhoneTestDocument::onNewDocument() {
    Document::onNewDocument();
    return newDocumentFiles(shared().workingCopyCounter, 300).ok();
}

bool PhoneTestDocument::onOpenDocument(const QString& path) {
    Document::onOpenDocument(path);
    return openDocumentFiles(path.toStdString(), shared().workingCopyCounter).ok();
}

bool PhoneTestDocument::onSaveDocument(const QString& path) {
    if (!saveDocumentFiles(path.toStdString()).ok()) {
        return false;
    }
    setModified(false);
    return true;
}

}  // namespace ledgerly::test
