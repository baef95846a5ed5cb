#pragma once
// A framework document over the telephone document files, as the Telephones kind pairs them,
// for driving CPhones headless.
#include <QString>

#include "phones/phone_doc.h"
#include "platform/document.h"

namespace ledgerly::test {

class PhoneTestDocument : public CPhoneDoc {
public:
    PhoneTestDocument();
    ~PhoneTestDocument() override;
    bool onNewDocument() override;
    bool onOpenDocument(const QString& path) override;
    bool onSaveDocument(const QString& path) override;
};

}  // namespace ledgerly::test
