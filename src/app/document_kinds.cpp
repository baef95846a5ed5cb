/*
 * Builds one DocTemplate per document kind, each pairing a resource id and that id's string with
 * factories for the document, view and frame, all four using CPadFrame. registerDocumentKinds adds
 * them in fixed order: Text, Telephones, Glossaries, Reminders. helpPageOfKind maps the same ids
 * to help page names. shellHooks fills the shell's hook table with calls into the engine,
 * ProgramSettings, page setup and print setup, and leaves initEngine empty.
 */
#include "app/document_kinds.h"

#include "app/pad_frame.h"
#include "app/program_settings.h"
#include "engine/engine.h"
#include "glossary/glossary_doc.h"
#include "glossary/glossary_view.h"
#include "phones/phone_doc.h"
#include "phones/phone_view.h"
#include "platform/application.h"
#include "platform/doc_template.h"
#include "platform/print/print_setup_dialog.h"
#include "reminders/reminder_doc.h"
#include "reminders/reminder_view.h"
#include "resources/resources.h"
#include "text/pad_doc.h"
#include "text/pad_view.h"
#include "text/page_setup_dlg.h"
#include "text/text_defaults.h"

namespace ledgerly {

std::unique_ptr<DocTemplate> makeTextTemplate() {
    const int id = res::TextKindId;
    // The template's text is the string resource with the kind's own id.
    auto t = std::make_unique<DocTemplate>(
        id, ledgerlyResources().string(id), [] { return new CPadDoc; },
        [](Document* doc) { return new CPadView(doc); }, [] { return new CPadFrame; });
    // Only the text kind sets an accelerator id; the other three set none.
    t->setAcceleratorId(res::MainFrameId);  // text windows use the frame's keys
    return t;
}

std::unique_ptr<DocTemplate> makeTelephonesTemplate() {
    const int id = res::TelephonesKindId;
    return std::make_unique<DocTemplate>(
        id, ledgerlyResources().string(id), [] { return new CPhoneDoc; },
        [](Document* doc) { return new CPhones(doc); }, [] { return new CPadFrame; });
}

std::unique_ptr<DocTemplate> makeGlossariesTemplate() {
    const int id = res::GlossariesKindId;
    return std::make_unique<DocTemplate>(
        id, ledgerlyResources().string(id), [] { return new CGlossaryDoc; },
        [](Document* doc) { return new CGlossary(doc); }, [] { return new CPadFrame; });
}

std::unique_ptr<DocTemplate> makeRemindersTemplate() {
    const int id = res::RemindersKindId;
    return std::make_unique<DocTemplate>(
        id, ledgerlyResources().string(id), [] { return new CReminderDoc; },
        [](Document* doc) { return new CReminder(doc); }, [] { return new CPadFrame; });
}

// The calls run in this order, so the application receives the templates as Text, Telephones,
// Glossaries, Reminders.
void registerDocumentKinds(Application& app) {
    app.addDocTemplate(makeTextTemplate());
    app.addDocTemplate(makeTelephonesTemplate());
    app.addDocTemplate(makeGlossariesTemplate());
    app.addDocTemplate(makeRemindersTemplate());
}

// Any id other than the four kind ids falls through to the "index" page.
QString helpPageOfKind(int resourceId) {
    switch (resourceId) {
        case res::TextKindId:
            return QStringLiteral("text");
        case res::TelephonesKindId:
            return QStringLiteral("phones");
        case res::GlossariesKindId:
            return QStringLiteral("glossary");
        case res::RemindersKindId:
            return QStringLiteral("reminders");
        default:
            return QStringLiteral("index");
    }
}

ShellHooks shellHooks() {
    // initEngine is left empty, so the shell skips it.
    ShellHooks h;
    // The engine needs no start-up; at exit every table still open writes its header and closes.
    h.closeAllTables = [] { engine::closeAll(); };
    // Each settings hook looks up ProgramSettings::current() when it is called, not when the hooks
    // are built.
    h.loadTextSettings = [](ProfileFile& p) { ProgramSettings::current().loadTextSettings(p); };
    h.saveTextSettings = [](ProfileFile& p) { ProgramSettings::current().saveTextSettings(p); };
    h.loadPageSetup = [](ProfileFile& p) { ProgramSettings::current().loadPageSetup(p); };
    h.savePageSetup = [](ProfileFile& p) { ProgramSettings::current().savePageSetup(p); };
    // The shared PageSetupValues are assigned from the dialog only when it is accepted; any other
    // result leaves them untouched.
    h.showPageSetup = [](QWidget* parent) {
        PageSetupValues& values = PageSetupValues::current();
        CPageSetupDlg dlg(values, parent);
        if (dlg.exec() == QDialog::Accepted) {
            values = dlg.values();
        }
    };
    h.showPrintSetup = [](QWidget* parent) { PrintSetupDialog::run(parent); };
    return h;
}

}  // namespace ledgerly
