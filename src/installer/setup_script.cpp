/*
 * Drives the installation. WinMain takes the single-instance lock and starts the frame and the
 * install state through Toolkit. It then loops over the welcome and destination dialogs until a
 * usable destination is accepted, and calls Install to copy the files and build the menu folder.
 * SetupApi failures and the quit choice in AskQuit throw ScriptEnd; WinMain catches it and sets
 * Err, which picks the closing dialog 700, 600 or 400. szDest carries the destination between the
 * dialog's symbols and Install.
 */
#include "installer/setup_script.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "installer/toolkit.h"

namespace ledgerly::setup {

namespace {

const std::string kLib(kDialogLibrary);

// The items of the menu folder, in the order they are made, with their files in the destination.
struct ProgmanItem {
    const char* name;
    const char* file;
};
// Each item's command line is its file's path under the destination, for example
// "/home/u/ledgerly/help/index.html".
const ProgmanItem kItems[] = {
    {"Ledgerly Help", "help/index.html"},
    {"Ledgerly 1.0", "ledgerly"},
    {"README FIRST", "readme.txt"},
};

// The product's private library folder beside the program: it takes the files of "DLLFiles".
// It is found from the destination when setup runs, so nothing goes to a folder of the system.
std::string GetSystemDirectory(const std::string& dest) {
    // For a destination of "/home/u/ledgerly" this gives "/home/u/ledgerly/lib".
    return SetupApi::MakePath(dest, "lib");
}

}  // namespace

SetupScript::SetupScript(Toolkit& toolkit)
    : toolkit_(toolkit), api_(toolkit, szAppName), szDest(defaultDestination()) {}

// HOME is used only when it is an absolute path; otherwise the password entry's home is used, and
// with neither the path is made under "/".
std::string SetupScript::defaultDestination() {
    const char* home = std::getenv("HOME");
    std::string dir = (home != nullptr && home[0] == '/') ? home : "";
    if (dir.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            dir = pw->pw_dir;
        }
    }
    return SetupApi::MakePath(dir.empty() ? "/" : dir, "ledgerly");
}

int SetupScript::WinMain(const QStringList& args) {
    // 1: one installer at a time
    if (!instance_.acquire()) {
        if (!instance_.error().empty()) {
            std::fprintf(stderr, "ledginst: cannot take the lock of setup: %s\n",
                         instance_.error().c_str());
        }
        return 1;
    }
    api_.DbgOut("Initializing");

    // 3: the frame and the installation
    const int frame = toolkit_.initializeFrame(args);
    // -1 means the usage was printed, and the run exits with 0 without a frame; 0 means the
    // arguments or the answer file could not be used.
    if (frame == -1) {
        return 0;
    }
    if (frame == 0) {
        api_.StfApiErr(kApiFailed, "InitFrame", args.join(QLatin1Char(' ')).toStdString());
        return 1;
    }
    if (!toolkit_.initializeInstall()) {
        api_.StfApiErr(kApiFailed, "InitInstall", "");
        toolkit_.terminateFrame();
        return 1;
    }

    // 4: the return point; every way out of the steps below comes back here
    try {
        toolkit_.setBitmap(kDialogLibrary, 1);
        toolkit_.setCaption(szCaption);

        std::string inf = toolkit_.symbolValue("STF_SRCINFPATH");
        // Without --inf, SETUP.INF is looked for in STF_CWDDIR, which always ends with a slash.
        if (inf.empty()) {
            inf = toolkit_.symbolValue("STF_CWDDIR") + "SETUP.INF";
        }
        api_.DbgOut("Reading ini file: %s", inf.c_str());
        api_.ReadInfFile(inf);

        for (;;) {
            // 7: welcome
            while (api_.UIStartDlg(kLib, 100, "FInfoDlgProc", 900, "FHelpDlgProc") != 0) {
                AskQuit();
            }
            api_.UIPop(1);

            // 8: destination
            bool back = false;
            bool done = false;
            while (!back && !done) {
                // Set at the start of each pass from szDest, which holds the last text read from
                // the field, so going back and forth keeps the typed path.
                toolkit_.setSymbolValue("EditTextIn", szDest);
                toolkit_.setSymbolValue("EditFocus", "END");
                for (;;) {
                    const int r = api_.UIStartDlg(kLib, 300, "FEditDlgProc", 900, "FHelpDlgProc");
                    // Read after every result, so Back and Exit also keep the typed text in
                    // szDest.
                    szDest = toolkit_.symbolValue("EditTextOut");
                    if (r == 0) {
                        if (toolkit_.checkDestination(szDest)) {
                            api_.UIPop(1);
                            done = true;
                            break;
                        }
                        // A rejected destination shows message 6400 again as long as it returns 2
                        // (reactivate). It is then popped, and the next pass finds 300 still on
                        // top, so the user's text is kept.
                        while (api_.UIStartDlg(kLib, 6400, "FInfo0DlgProc", 0, "") == 2) {
                        }
                        api_.UIPop(1);
                    } else if (r == 3) {
                        // Back pops the destination dialog and leaves both loops, so the outer
                        // loop shows the welcome dialog again.
                        api_.UIPop(1);
                        back = true;
                        break;
                    } else if (r == 1) {
                        // The destination dialog stays on the stack while the quit question is
                        // asked. A result of 2 (reactivate) matches no case, so the for loop
                        // simply shows the dialog again.
                        AskQuit();
                        break;  // the destination step starts again from its symbols
                    }
                }
            }
            if (done) {
                break;
            }
        }

        // 9
        Install();
    } catch (const ScriptEnd& end) {
        Err = end.status;
    }

    // 10: closing
    const int closing = Err == kErrFinished ? 700 : Err == kErrQuit ? 600 : 400;
    while (api_.UIStartDlg(kLib, closing, "FInfo0DlgProc", 0, "") == 2) {
    }
    api_.UIPop(1);
    toolkit_.terminateFrame();
    return 0;
}

void SetupScript::AskQuit() {
    for (;;) {
        // The quit dialog stays on the stack and is shown again for results 2 and 3.
        switch (api_.UIStartDlg(kLib, 200, "FQuitDlgProc", 900, "FHelpDlgProc")) {
            case 0:
                api_.UIPop(1);
                return;
            case 1:
                throw ScriptEnd{kErrQuit};
            default:
                break;  // 2 and 3: ask again
        }
    }
}

void SetupScript::Install() {
    // STF_SRCDIR ends with a slash unless --source was given an empty value.
    const std::string source = toolkit_.symbolValue("STF_SRCDIR");
    // Each SetupApi call ends the script through ScriptEnd when it fails, so a step runs only
    // after every earlier one has succeeded.
    api_.CreateDir(szDest, 0);

    api_.AddSectionFilesToCopyList("Files", source, szDest);
    api_.CopyFilesInCopyList();

    // The library files are queued and copied in a second pass of their own, into the lib folder
    // beside the program.
    api_.AddSectionFilesToCopyList("DLLFiles", source, GetSystemDirectory(szDest));
    api_.CopyFilesInCopyList();

    // The result is not checked here; ShowProgmanGroup, which succeeds only when the group exists,
    // is where a missing group is reported.
    toolkit_.createProgmanGroup(szProgmanGroup, "", 0);
    api_.ShowProgmanGroup(szProgmanGroup, 1, 0);
    for (const ProgmanItem& item : kItems) {
        // kItemReplace lets each item replace an existing item of the same name.
        api_.CreateProgmanItem(szProgmanGroup, item.name, SetupApi::MakePath(szDest, item.file), "",
                               kItemReplace);
    }
}

}  // namespace ledgerly::setup
