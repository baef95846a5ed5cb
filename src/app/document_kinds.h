#pragma once
// The one place that says which classes make each document kind, and how the program reaches
// the parts other modules own (text-window settings, page set-up, print set-up, the engine).
// To give a kind its real classes, change its factory in document_kinds.cpp.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace ledgerly {

class Application;
class DocTemplate;
class ProfileFile;

// The four kinds in registration order: Text, Telephones, Glossaries, Reminders.
std::unique_ptr<DocTemplate> makeTextTemplate();
std::unique_ptr<DocTemplate> makeTelephonesTemplate();
std::unique_ptr<DocTemplate> makeGlossariesTemplate();
std::unique_ptr<DocTemplate> makeRemindersTemplate();
void registerDocumentKinds(Application& app);

// The help page of a kind (by resource id 2..5), "index" for anything else.
QString helpPageOfKind(int resourceId);

// Work of other modules the shell runs at its fixed points; an empty function is skipped and
// an empty dialog hook leaves its command disabled.
struct ShellHooks {
    std::function<void()> initEngine;                    // start-up, with the main frame
    std::function<void()> closeAllTables;                // when the main frame closes
    std::function<void(ProfileFile&)> loadTextSettings;  // start-up step 8
    std::function<void(ProfileFile&)> saveTextSettings;  // exit, only changed values
    std::function<void(ProfileFile&)> loadPageSetup;     // start-up step 9
    std::function<void(ProfileFile&)> savePageSetup;     // exit, only changed values
    std::function<void(QWidget*)> showPageSetup;         // command 32769
    std::function<void(QWidget*)> showPrintSetup;        // command 57606
};
ShellHooks shellHooks();

}  // namespace ledgerly
